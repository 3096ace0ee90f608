// The stop signals' handlers and the module that acts on them.
#include "StopSignals.h"

#include <signal.h>

#include <csignal>

#include "base/Log.h"
#include "platform/Application.h"

namespace app {

namespace {

volatile std::sig_atomic_t gSignal = 0;

extern "C" void onStopSignal(int sig) {
    if (gSignal != 0) {
        // The signal stays blocked until the handler returns, then takes its default action.
        ::signal(sig, SIG_DFL);
        ::raise(sig);
        return;
    }
    gSignal = sig;
}

class StopSignalWatcher final : public hv::EngineModule {
public:
    StopSignalWatcher() { order = 2000; }  // after the other modules' end of frame
    void endFrame() override {
        if (gSignal == 0 || seen_) return;
        seen_ = true;
        hv::Log::info(hv::str("stopped by ", gSignal == SIGINT ? "SIGINT" : "SIGTERM",
                              ": the run ends after this frame"));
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
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

std::unique_ptr<hv::EngineModule> makeStopSignalWatcher() { return std::make_unique<StopSignalWatcher>(); }

}  // namespace app
