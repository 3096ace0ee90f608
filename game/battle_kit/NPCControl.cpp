/*
 * Projects world points for the display, folding those behind the camera, and relays renderer
 * visibility to an enemy, ignoring appearances once it is dead.
 */
#include "battle_kit/NPCControl.h"

#include "core/Fields.h"
#include "core/Registry.h"
#include "render/Camera.h"

using namespace hv;

HV_REGISTER_COMPONENT(NPCControl);
HV_REGISTER_COMPONENT(DetectVisibleNPC);

void NPCControl::fields(Fields& f) {
    f("canAvoidMissile", canAvoidMissile);
    f("npcDamagePoint", npcDamagePoint);
}

Vector2 NPCControl::foldedViewportPoint(Vector3 world) {
    Camera* cam = Camera::main();
    if (!cam) return Vector2::zero;
    Vector3 v = cam->worldToViewportPoint(world);
    // Projection mirrors a point behind the camera, so both axes are flipped back and y is kept at
    // or below 0: (0.3, 0.4) becomes (0.7, -0.6).
    if (v.z < 0.0f) {
        v.x = 1.0f - v.x;
        v.y = 1.0f - v.y;
        if (v.y > 0.0f) v.y = -v.y;
    }
    return {v.x, v.y};
}

void DetectVisibleNPC::onBecameVisible() {
    if (NPCControl* n = npcCtrl.get(); n && !n->hasDeath) n->isVisible = true;
}

void DetectVisibleNPC::onBecameInvisible() {
    if (NPCControl* n = npcCtrl.get()) n->isVisible = false;
}

void DetectVisibleNPC::fields(Fields& f) { f("npcCtrl", npcCtrl); }
