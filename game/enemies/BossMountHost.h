// What a boss's weapon mount asks of the boss that carries it: the launcher motions that go with
// its shots. BossControl is the one host; the mounts and their pools see no more of it.
#pragma once

#include "battle_kit/NPCControl.h"

class BossMountHost : public NPCControl {
public:
    virtual void startLauncherRecoil() = 0;  // with each barrage shot
    virtual void startLauncherTilt() = 0;    // with each lock-on shot
};
