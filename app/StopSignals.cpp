// The stop signals' handlers and the module that acts on them.
#include "StopSignals.h"

#include <signal.h>

#include <atomic>
#include <limits>

#include "base/Log.h"
#include "platform/Application.h"
#include "platform/ThreadSignals.h"

namespace app {

namespace {

// The engine's workers block the stop signals, but a thread a library starts may not: the flag is
// lock-free, so the handler may run on any thread beside the main thread's reads.
std::atomic<int> gSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void onStopSignal(int sig) {
    int none = 0;
    if (gSignal.compare_exchange_strong(none, sig)) return;
    // The signal stays blocked until the handler returns, then takes its default action.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// A handler that does nothing rather than SIG_IGN: an ignored signal stays ignored in the
// programs the game starts (a URL opener), which expect the default.
extern "C" void onBrokenPipe(int) {}

const char* signalName(int sig) { return sig == SIGINT ? "SIGINT" : sig == SIGTERM ? "SIGTERM" : "SIGHUP"; }

class StopSignalWatcher final : public hv::EngineModule {
public:
    // The last module of the frame, whatever the others' orders: the frame finishes whole.
    StopSignalWatcher() { order = std::numeric_limits<int>::max(); }
    void endFrame() override {
        const int sig = gSignal.load();
        if (sig == 0 || seen_) return;
        seen_ = true;
        hv::Log::info(hv::str("stopped by ", signalName(sig), ": the run ends after this frame"));
        // An end already asked for (a script's failure, a battle run's result) keeps its status.
        if (!hv::Application::quitRequested()) hv::Application::quit(0);
    }

private:
    bool seen_ = false;
};

}  // namespace

void installStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // A write interrupted by the signal goes on instead of failing a save.
    action.sa_flags = SA_RESTART;
    for (int sig : hv::kStopSignals) {
        // A run started to outlive its terminal (nohup) keeps the hang-up ignored.
        struct sigaction before {};
        if (sig == SIGHUP && sigaction(SIGHUP, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(sig, &action, nullptr);
    }
    struct sigaction pipe {};
    pipe.sa_handler = onBrokenPipe;
    sigemptyset(&pipe.sa_mask);
    pipe.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &pipe, nullptr);
}

std::unique_ptr<hv::EngineModule> makeStopSignalWatcher() { return std::make_unique<StopSignalWatcher>(); }

}  // namespace app
