// Lock-on targeting: a kept service that examines one candidate enemy per frame (the angle off
// the robot head's aim and the distance) and, after each full pass, publishes the best visible
// candidate in currentLockedAI. The battle driver rebuilds the candidates whenever the set of
// enemies changes, every score back at 0.
#pragma once

#include <vector>

#include "battle_kit/NPCControl.h"
#include "foundation/state/Singleton.h"
#include "math/Math.h"

class LockAimDetect : public SingletonDontDestroy<LockAimDetect> {
public:
    static constexpr float kExcluded = 200.0f;

    hv::Ref<NPCControl> currentLockedAI;
    std::vector<hv::Ref<NPCControl>> npcControl;
    int index = 0;
    hv::Ref<hv::Transform> playerGunTransform;
    std::vector<hv::Ref<hv::Transform>> aiTransform;
    int len = 0;
    std::vector<float> angles;
    float minAngle = kExcluded;
    int currentLockedIndex = -1;
    float maxLockedAngle = 30.0f;
    float maxLockDistance = 300.0f;
    hv::Vector2 gunForward, gunToAIDir;  // not used
    int tempID = -1;
    float startMoveX = 10.0f;  // not used
    float errorAngle = 5.0f;

    // Rebuilds the candidates from the driver's enemies, then the boss and the snipe target.
    void init();
    // Refills the candidates, every score at 0, from the first len enemies in play (as counted by
    // the last rebuild; fewer when fewer remain), then the boss and the snipe target; the gun
    // transform stays. Nothing in the battle calls it.
    void reset();
    int getMinAngleIndex();
    hv::Vector2 getLockedAiScreenPos();
    hv::Vector2 getLockedAiWidthAndHeight();
    // One step of the examination (the frame's update).
    void examine();

    void update() override { examine(); }
    void fields(hv::Fields& f) override;

private:
    std::vector<NPCControl*> scratch_;
};
