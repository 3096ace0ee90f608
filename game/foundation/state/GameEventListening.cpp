#include "foundation/state/GameEventListening.h"

#include "core/Registry.h"
#include "foundation/state/FoundationHooks.h"
#include "platform/Commit.h"

using namespace hv;

HV_REGISTER_COMPONENT(GameEventListening);

void GameEventListening::onEnable() { isPause = false; }

void GameEventListening::onApplicationPause(bool) {
    isPause = true;
    // A paused app may be ended without notice: this is the last chance for failed saves.
    Commit::flush();
}

void GameEventListening::onApplicationFocus(bool) {
    if (isPause) {
        close();
        isPause = false;
    } else {
        Log::info("Process Open");
    }
}

void GameEventListening::onApplicationQuit() {
    Commit::flush();
    close();
}

void GameEventListening::close() {
    Log::info("Process Close");
    FoundationHooks::call(FoundationHooks::setNotificationAlarm);
}
