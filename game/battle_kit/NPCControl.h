// The lockable enemy base (AI robots and flying units, the snipe target, the boss) as the lock-on,
// the display and the player's weapons see it, and the visibility relay of the boss and the snipe
// target. AIControlBase adds what the weapon emitters read of the AI robot that owns them.
#pragma once

#include "battle_kit/BattleTypes.h"
#include "battle_kit/Damage.h"
#include "core/Behaviour.h"
#include "foundation/data/GameTypes.h"
#include "math/Math.h"

class NPCControl : public BattleTarget {
public:
    bool canAvoidMissile = true;
    hv::Ref<hv::Transform> npcDamagePoint;  // where the player's gun and laser aim while locked
    bool isVisible = false;
    bool hasDeath = true;  // dead, or not yet set up

    // Viewport point of the aim point, folded when behind the camera.
    virtual hv::Vector2 getThisAiScreenPos() { return hv::Vector2::zero; }
    // Viewport point of the health-bar anchor.
    virtual hv::Vector2 getThisAiScreenViewPos() { return hv::Vector2::zero; }
    // On-screen width and height in pixels.
    virtual hv::Vector2 getThisAiWidthAndHeight() { return hv::Vector2::zero; }
    // The player's launcher has started a launch at this enemy while it is locked.
    virtual void setHasLockedEmit() {}

    void fields(hv::Fields& f) override;

    // Viewport position of a world point, mirrored to the screen's edge when it lies behind the
    // camera (y then zero or below); (0, 0) without a camera.
    static hv::Vector2 foldedViewportPoint(hv::Vector3 world);
};

// The fields of an AI robot that its own weapons read (the rest is AIControl, enemies/).
class AIControlBase : public NPCControl {
public:
    hv::Vector3 attackPosition;     // the point the weapons aim at
    float maxAttackDistance = 1000.0f;  // gun and laser lower it to their range
    AIType m_AiType = AIType::AccordDefense;
    AINature m_AiNature = static_cast<AINature>(0);  // a flying unit's laser aims at attackPosition
};

// Copies the renderer's visibility into the boss's or the snipe target's isVisible.
class DetectVisibleNPC : public hv::Behaviour {
public:
    hv::Ref<NPCControl> npcCtrl;
    void onBecameVisible() override;
    void onBecameInvisible() override;
    void fields(hv::Fields& f) override;
};
