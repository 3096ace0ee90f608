/*
 * Adds the stop signals to the calling thread's mask, then restores it.
 */
#include "platform/ThreadSignals.h"

#include <pthread.h>

namespace hv {

StopSignalsBlocked::StopSignalsBlocked() {
    sigset_t stop;
    sigemptyset(&stop);
    for (int sig : kStopSignals) sigaddset(&stop, sig);
    pthread_sigmask(SIG_BLOCK, &stop, &previous_);
}

// A signal that was blocked beforehand stays blocked.
StopSignalsBlocked::~StopSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace hv
