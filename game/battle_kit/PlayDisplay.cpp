/*
 * Tells the battle whether the crosshair is shown and whether it lies within the lock ring's
 * width.
 */
#include "battle_kit/PlayDisplay.h"

#include "core/Fields.h"
#include "core/GameObject.h"
#include "ui/UIWidget.h"

using namespace hv;

bool PlayDisplay::isSightBeadInLockSprite() const {
    Transform* bead = sightBead.get();
    UIWidget* ring = lockSprite.get();
    if (!bead || !ring) return false;
    // Both x values are local, so bead and ring must share one parent space; a ring 80 wide at x
    // 100 accepts 60 to 140, ends excluded.
    float b = bead->localPosition().x;
    float r = ring->transform().localPosition().x;
    float half = static_cast<float>(ring->width()) * 0.5f;
    return r - half < b && b < r + half;
}

bool PlayDisplay::sightBeadShown() const {
    Transform* bead = sightBead.get();
    return bead && bead->gameObject().activeInHierarchy();
}

void PlayDisplay::fields(Fields& f) {
    f("directionJoy", directionJoy);
    f("gesture", gesture);
    f("sightBead", sightBead);
    f("lockSprite", lockSprite);
}
