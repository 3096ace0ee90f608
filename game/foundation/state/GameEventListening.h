// Listens to the app's lifecycle: logs when the process opens and closes.
#pragma once

#include "foundation/state/Singleton.h"

class GameEventListening : public SingletonDontDestroy<GameEventListening> {
public:
    bool isPause = false;

    void onEnable() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;
    void onApplicationQuit() override;

private:
    void close();
};
