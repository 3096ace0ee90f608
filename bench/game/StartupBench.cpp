// Start-up to the first frame of the menu scene: the gate, the loading scene with the whole data
// load, and the switch to "Main".
//  - BM_StartupToMenu: inside a process, every engine module installed. Each iteration runs in a
//    child forked from a process that has loaded nothing, so no atlas, clip, template, table or
//    resource cache survives from an earlier iteration: every one is a cold start.
//  - BM_ProcessToMenu: the executable itself, from its spawn (loading its libraries) to the log
//    line that says the menu's first frame is done, headless and offscreen at 1280 x 720, on a
//    data folder an earlier start has seeded; also the time to its exit and its peak memory.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Log.h"
#include "core/Scene.h"
#include "harness/Harness.h"
#include "runtime/Runtime.h"

extern char** environ;

using namespace hv;

namespace {

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Gate -> Loading -> Main, then the menu's first frame: the frame count of a cold start.
constexpr int kFramesToMenu = 5;

void BM_StartupToMenu(benchmark::State& state) {
    Log::setMinLevel(LogLevel::Warning);
    hv::testing::TempDir data;
    const Display display = state.range(0) ? Display::Offscreen : Display::Headless;
    if (display == Display::Offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("pipe failed");
            break;
        }
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            double result = -1;
            {
                hv::testing::HarnessOptions o;
                o.dataDir = data.path();
                hv::testing::Harness h(o);
                const double t0 = now();
                RuntimeOptions run;
                run.display = display;
                std::string error;
                if (installModules(h.engine(), run, &error) && h.engine().boot(0)) {
                    int frames = 0;
                    while (SceneManager::activeSceneName() != "Main" && frames < 600) {
                        h.engine().step();
                        ++frames;
                    }
                    h.engine().step();  // the menu's first frame
                    result = now() - t0;
                }
            }
            ssize_t n = write(fds[1], &result, sizeof result);
            _exit(n == sizeof result ? 0 : 1);
        }
        close(fds[1]);
        double seconds = -1;
        ssize_t n = read(fds[0], &seconds, sizeof seconds);
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (n != sizeof seconds || seconds < 0) {
            state.SkipWithError("the start-up failed in the child");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_StartupToMenu)->Arg(0)->Arg(1)->ArgNames({"offscreen"})->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// Runs the executable to the menu's first frame: seconds from the spawn to the log line that says
// the frame is done (toFrame) and to the exit (toExit), and the child's peak memory.
bool runGame(const std::vector<std::string>& args, double& toFrame, double& toExit, long& peakKb) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(HV_GAME_EXECUTABLE));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&io, fds[1], 2);
    posix_spawn_file_actions_addclose(&io, fds[0]);
    const double t0 = now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, HV_GAME_EXECUTABLE, &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return false;
    }
    toFrame = -1;
    std::string seen;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
        seen.append(buf, static_cast<size_t>(n));
        if (toFrame < 0 && seen.find("scene Main: first frame done") != std::string::npos) toFrame = now() - t0;
    }
    close(fds[0]);
    int status = 0;
    rusage use{};
    wait4(pid, &status, 0, &use);
    toExit = now() - t0;
    peakKb = use.ru_maxrss;
    return toFrame >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_ProcessToMenu(benchmark::State& state) {
    hv::testing::TempDir data;
    const bool offscreen = state.range(0) != 0;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> args = {offscreen ? "--offscreen" : "--headless", "--window", "1280x720", "--data-dir",
                                     data.path(), "--seed", "1", "--frames", std::to_string(kFramesToMenu)};
    double toFrame = 0, toExit = 0, exits = 0;
    long peak = 0, maxPeak = 0;
    if (!runGame(args, toFrame, toExit, peak)) {  // seeds the data folder
        state.SkipWithError("the game did not reach its menu");
        return;
    }
    for (auto _ : state) {
        if (!runGame(args, toFrame, toExit, peak)) {
            state.SkipWithError("the game did not reach its menu");
            break;
        }
        state.SetIterationTime(toFrame);
        exits += toExit;
        maxPeak = std::max(maxPeak, peak);
    }
    state.counters["to_exit_ms"] = exits * 1000.0 / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["peak_MB"] = static_cast<double>(maxPeak) / 1024.0;
}
BENCHMARK(BM_ProcessToMenu)->Arg(0)->Arg(1)->ArgNames({"offscreen"})->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
