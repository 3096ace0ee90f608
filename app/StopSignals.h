// SIGINT, SIGTERM and SIGHUP (a closed terminal) end every kind of run (window, offscreen,
// headless) the way closing the window does: the frame in progress finishes, the main loop stops,
// the quit stores what is pending, and the run ends with the status and closing lines of any
// other end. A second signal while the first is being handled ends the process at once (the
// system's default action), for a run that does not come back from its frame. A run that was
// started with SIGHUP ignored (nohup) keeps ignoring it.
//
// SIGPIPE ends nothing: a run whose log is read by a program that has stopped reading (a pipe
// into `grep -m1`, a closed terminal's reader) goes on to its end and stores its progress, and
// each line written to the closed log is dropped (the write fails with EPIPE).
//
// The handlers are installed first thing in main, before anything can store: a signal before
// then takes the default action and ends the process before it has touched the data folder. The
// window system, started later, leaves them alone (SDL installs its own only over the default
// action), so a window run takes the same path.
#pragma once

#include <memory>

#include "core/Engine.h"

namespace app {

// Also makes SIGPIPE harmless (see above).
void installStopSignals();
// The engine module that turns a signal into the end of the main loop after the frame in which
// it came.
std::unique_ptr<hv::EngineModule> makeStopSignalWatcher();

}  // namespace app
