// The stop signals reach the main thread only: the threads the engine starts (its audio workers
// and the sound system's own) have them blocked, so the process's handler never runs beside them.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "audio/Audio.h"
#include "engine/ScopedEnv.h"
#include "harness/Harness.h"
#include "platform/ThreadSignals.h"

using namespace hv;

namespace {

// The signals blocked in each thread of this process but the main one, from /proc.
std::map<std::string, std::uint64_t> workersBlocked() {
    std::map<std::string, std::uint64_t> out;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        const std::string tid = task.path().filename().string();
        if (tid == std::to_string(::getpid())) continue;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("SigBlk:", 0) == 0) out[tid] = std::stoull(line.substr(7), nullptr, 16);
    }
    return out;
}

}  // namespace

TEST(ThreadSignals, TheAudioThreadsStartWithTheStopSignalsBlocked) {
    hv::test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    hv::testing::Harness h;
    const auto before = workersBlocked();
    auto audio = std::make_unique<AudioModule>(AudioBackend::Sdl, HV_RESOURCE_DIR "/audio");
    if (!audio->hasDevice()) GTEST_SKIP() << "no SDL audio device";
    const auto during = workersBlocked();
    EXPECT_GT(during.size(), before.size());  // the clip maker and the device's thread
    for (const auto& [tid, blocked] : during)
        for (int sig : kStopSignals) EXPECT_TRUE(blocked >> (sig - 1) & 1) << "thread " << tid << ", signal " << sig;
    // The main thread's own mask is as it was.
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    for (int sig : kStopSignals) EXPECT_FALSE(sigismember(&mask, sig)) << sig;
}
