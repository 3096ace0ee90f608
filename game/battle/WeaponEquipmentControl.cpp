/*
 * Plays the launch tilt as a coroutine that turns the mount a little each frame, with rotateTime
 * as the shared clock that startEmit sets back to 0.
 */
#include "battle/WeaponEquipmentControl.h"

#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/NPCControl.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"

using namespace hv;

HV_REGISTER_COMPONENT(WeaponEquipmentControl);

void WeaponEquipmentControl::fields(Fields& f) { f("rotateTrackSpeed", rotateTrackSpeed); }

void WeaponEquipmentControl::startEmit() {
    rotateTime = 0.0f;
    if (NPCControl* locked = BattleKitHooks::lockedAI()) locked->setHasLockedEmit();
    if (!gameObject().activeInHierarchy()) return;
    // Both coroutines would advance rotateTime, so an old tilt left running would make the new one
    // end early.
    stopCoroutine(tilt_);
    tilt_ = startCoroutine(tilt());
}

Coroutine WeaponEquipmentControl::tilt() {
    while (rotateTime <= 3.0f) {
        float dt = Time::deltaTime();
        rotateTime += dt;
        if (rotateTime < 1.0f || rotateTime >= 2.0f) {
            trackFromDirection = transform().localRotation();
            float roll = transform().localEulerAngles().z;
            // A positive pitch lowers the nose: -40 raises it.
            trackToDirection = Quaternion::Euler(rotateTime < 1.0f ? -40.0f : 0.0f, 0.0f, roll);
            // Starts from the present rotation each frame, so it eases in: at speed 5 and 0.02
            // seconds it turns a tenth of the remaining angle.
            transform().setLocalRotation(Quaternion::Slerp(trackFromDirection, trackToDirection, dt * rotateTrackSpeed));
        }
        co_await nextFrame();
    }
}
