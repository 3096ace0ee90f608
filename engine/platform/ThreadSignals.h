// The signals that end a run (SIGINT, SIGTERM, SIGHUP) belong to the main thread: the engine's
// worker threads, and a library's threads started from the engine, start with them blocked, so
// the process's handler always runs on the main thread and never beside a worker's work. Not a
// handler: the executable installs that.
#pragma once

#include <signal.h>

namespace hv {

inline constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Blocks the stop signals in the calling thread while it lives, so that the threads started
// meanwhile inherit the mask; restores the thread's mask after.
class StopSignalsBlocked {
public:
    StopSignalsBlocked();
    ~StopSignalsBlocked();
    StopSignalsBlocked(const StopSignalsBlocked&) = delete;
    StopSignalsBlocked& operator=(const StopSignalsBlocked&) = delete;

private:
    sigset_t previous_;
};

}  // namespace hv
