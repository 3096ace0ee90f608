/*
 * Keeps a building's shield and blood and turns bullet triggers and direct countDamage calls into
 * losses. init poses it and loads its row, so the id and spawn pose must be set first. A hit that
 * makes passOnHit return true runs setDeath, which starts the timed coroutine that switches the
 * object off and calls the result hook. DetectVisibleDefense only maintains the isVisible flag.
 */
#include "enemies/NPCDefense.h"

#include "anim/Animation.h"
#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/BattleTypes.h"
#include "battle_kit/Damage.h"
#include "battle_kit/NPCControl.h"
#include "battle_kit/PlayerRobotState.h"
#include "core/Fields.h"
#include "base/Log.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "physics/Collider.h"
#include "enemies/EnemyScreen.h"
#include "render/Camera.h"

using namespace hv;

HV_REGISTER_COMPONENT(NPCDefense);
HV_REGISTER_COMPONENT(DetectVisibleDefense);

void NPCDefense::fields(Fields& f) {
    f("body", body);
    f("leg", leg);
    f("center", center);
    f("damagePoint", damagePoint);
    f("cameraPosition", cameraPosition);
    f("maxBloodNum", maxBloodNum);
    f("maxShieldNum", maxShieldNum);
}

void NPCDefense::awake() {
    thisTransform = &transform();
    mainCamera = Camera::main();
    EnemyScreen::cameraValues(k, aspect);
    hasDeath = false;
}

void NPCDefense::init() {
    transform().setPosition(originPosition);
    transform().setEulerAngles(originEulerAngles);
    m_aiDefense = AIData::getAIData(m_aiID);
    if (const AIStruct* row = m_aiDefense.get()) {
        maxBloodNum = static_cast<float>(row->bloodNum);
        maxShieldNum = static_cast<float>(row->shieldNum);
    } else {
        // An unknown id is not fatal: the maxima keep the values they already had, and the
        // building still starts full.
        Log::errorOnce(str("building row ", m_aiID), str("defended building: AI id ", m_aiID, " is not in GameData/AIData"));
    }
    currentBloodNum = maxBloodNum;
    currentShieldNum = maxShieldNum;
}

void NPCDefense::reset() {
    transform().setPosition(originPosition);
    hasDeath = false;
    falling_ = false;
    currentBloodNum = maxBloodNum;
    currentShieldNum = maxShieldNum;
}

// Calls compound: a maximum of 500 with 20 becomes 600, and a second 20 makes it 720. A row loaded
// later by init overwrites the bonus.
void NPCDefense::setAddNPCDefenseBlood(float addBloodRatioNum) {
    maxBloodNum *= 1.0f + addBloodRatioNum / 100.0f;
    currentBloodNum = maxBloodNum;
}

void NPCDefense::update() {
    if (PlayerRobotState* robot = PlayerRobotState::instance())
        distanceToPlayer = Vector3::Distance(robot->thisPosition, transform().position());
}

// ---- damage and the fall

void NPCDefense::countDamage(float weaponDamage, int weaponDamageType) {
    if (passOnHit(splitDamage(weaponDamage, weaponDamageType, bloodBase + m_guardBooldNum), currentShieldNum, currentBloodNum))
        setDeath();
}

void NPCDefense::setDeath() {
    hasDeath = true;
    // hasDeath is already set here, so an inactive building counts as dead without a fall or a
    // result request. Later fatal hits during the fall stop here too.
    if (falling_ || !gameObject().activeInHierarchy()) return;  // the result is asked once
    falling_ = true;
    if (Animation* anim = getComponent<Animation>(); anim && anim->hasClip("Fall")) anim->crossFade("Fall", 0.2f);
    startCoroutine(disableThisComponent());
}

Coroutine NPCDefense::disableThisComponent() {
    // Nothing suspends between the switch-off and the hook, so the hook still runs although the
    // object is inactive by then.
    co_await seconds(2.0f);
    gameObject().setActive(false);
    BattleKitHooks::call(BattleKitHooks::successOrLose);
}

void NPCDefense::onTriggerEnter(Collider& other) {
    if (const Shot shot = shotOf(other, NPCType::AINPC)) countDamage(shot.damage, shot.damageType);
}

// ---- screen queries

Vector2 NPCDefense::getThisAiScreenPos() {
    // Without a centre transform the object's own position stands in for it.
    Transform* c = center.get();
    return NPCControl::foldedViewportPoint(c ? c->position() : transform().position());
}

Vector2 NPCDefense::getThisAiScreenViewPos() {
    Transform* c = center.get();
    return EnemyScreen::viewportPoint(c ? c->position() : transform().position());
}

Vector2 NPCDefense::getThisAiWidthAndHeight() {
    return EnemyScreen::size(transform().position(), body.get(), leg.get(), k, aspect, distance, halfHeight, viewSize);
}

// ---- visibility relay

void DetectVisibleDefense::onBecameVisible() {
    // A dead building is not marked visible again, while going out of view is passed on even after
    // death.
    if (NPCDefense* d = npcCtrl.get(); d && !d->hasDeath) d->isVisible = true;
}

void DetectVisibleDefense::onBecameInvisible() {
    if (NPCDefense* d = npcCtrl.get()) d->isVisible = false;
}

void DetectVisibleDefense::fields(Fields& f) { f("npcCtrl", npcCtrl); }
