// The heads-up display as the battle reads and writes it: the base of UIPlay (battle_ui/) with
// the stick deflection and the drag gesture (inputs), and the crosshair node, lock ring and hit
// marker (aim state). Its operations are the display* slots of BattleKitHooks. A display that is
// absent or destroyed reads as none, and the battle then treats the crosshair as hidden.
#pragma once

#include "core/Behaviour.h"
#include "foundation/state/Singleton.h"
#include "math/Math.h"

namespace hv {
class UIWidget;
}

// The drag-to-aim recogniser's published state (GestureRecognition, battle_ui/, derives).
class DragGestureState : public hv::Behaviour {
public:
    hv::Vector2 deltaMove;  // the tracked touch's movement since the previous frame, pixels
    bool isMove = false;    // a drag is in progress
};

class PlayDisplay : public hv::Behaviour {
public:
    // The open display, or nullptr.
    static PlayDisplay* instance() { return instance_.get(); }

    hv::Vector2 joyDirection;                 // stick deflection: x right, y forward, length <= 1
    hv::Ref<hv::Behaviour> directionJoy;      // the virtual stick; disabled it does not respond
    hv::Ref<DragGestureState> gesture;        // the drag area
    hv::Ref<hv::Transform> sightBead;         // the crosshair node, shown while something is locked
    hv::Ref<hv::UIWidget> lockSprite;         // the lock ring around the locked enemy
    hv::Vector3 sightBeadHitInfoPoint;        // the world point under the crosshair
    bool isHitAim = false;                    // the crosshair's hit marker
    float hasHitPassTime = 0.0f;              // time since the last hit

    // The crosshair's local x lies strictly inside the lock ring's width (x only).
    bool isSightBeadInLockSprite() const;
    // The hit colour lasts another 0.5 s.
    void setHasHitPassTimeZero() { hasHitPassTime = 0.0f; }
    // The crosshair node exists and is shown.
    bool sightBeadShown() const;
    // A player projectile struck an enemy body: the marker is set and its timer restarted.
    void markHit() {
        isHitAim = true;
        setHasHitPassTimeZero();
    }

    void awake() override { instance_.take(this); }
    void onDestroy() override { instance_.release(this); }
    void fields(hv::Fields& f) override;

private:
    static inline InstanceSlot<PlayDisplay> instance_;
};
