/*
 * Marks impact points with pooled markers. The pool's awake gathers the marker children and hides
 * them; play takes a free one, activates it and lets it drop onto the ground below. Each shown
 * marker counts its own time and hands itself back to the pool when that runs out, unless
 * recycleAll hides it sooner.
 */
#include "enemies/AttackHint.h"

#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "foundation/state/GlobalData.h"
#include "physics/Physics.h"

using namespace hv;

HV_REGISTER_COMPONENT(HintBarrageMissile);
HV_REGISTER_COMPONENT(AttackHintControl);

// ---- the marker

void HintBarrageMissile::fields(Fields& f) {
    f("timeAlive", timeAlive);
    f("delectLayer", delectLayer);
}

void HintBarrageMissile::awake() {
    Transform* p = transform().parent();
    thisHintControl = p ? p->gameObject().getComponent<AttackHintControl>() : nullptr;
}

void HintBarrageMissile::play(Vector3 playPos) {
    timeFlag = 0.0f;
    transform().setPosition(playPos);
    RaycastHit hit;
    // The ray reaches 10 units below height zero: from height 30 it is 40 long. Without a hit the
    // marker stays at the impact point; with one it sits 0.3 above the surface.
    if (Physics::raycast(playPos, Vector3::down, hit, playPos.y + 10.0f, delectLayer))
        transform().setPosition(hit.point + Vector3::up * 0.3f);
}

void HintBarrageMissile::update() {
    timeFlag += Time::deltaTime();
    if (timeFlag > timeAlive) disableThis();
}

void HintBarrageMissile::disableThis() {
    // A marker whose parent holds no pool is only hidden.
    if (AttackHintControl* pool = thisHintControl.get()) pool->recycle(this);
    gameObject().setActive(false);
}

// ---- the pool

void AttackHintControl::fields(Fields& f) { f("attackHintType", attackHintType); }

void AttackHintControl::awake() {
    if (attackHintType != AttackHintType::BarrageMissile) return;
    for (Transform* child : transform().children())
        if (HintBarrageMissile* m = child->gameObject().getComponent<HintBarrageMissile>()) {
            useableList.emplace_back(m);
            child->gameObject().setActive(false);
        }
}

void AttackHintControl::play(Vector3 attackPos) {
    if (GlobalData::qualityLevel == Quality::Worst) return;
    AttackHint* hint = takeFree();
    if (!hint) return;
    hint->setEnabled(true);
    hint->transform().setPosition(attackPos);
    hint->gameObject().setActive(true);
    hint->play(attackPos);
}

void AttackHintControl::recycle(AttackHint* attackHint) { giveBack(attackHint); }

void AttackHintControl::recycleAll() {
    takeBackAll([](AttackHint* h) { h->gameObject().setActive(false); });
}
