/*
 * Runs a launcher through ready, wind-up and reload, and turns each launch request into a salvo of
 * pooled missiles. init copies the weapon's row into the fields, and until that has worked update
 * does nothing. update keeps the timers, and emit picks the target, then launches at once or
 * schedules delayed calls. Those calls share currentIndex, emitterPos and firstSalvoTarget with
 * emit and check the owner again before each launch.
 */
#include "battle_kit/TrackMissileEmitter.h"

#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/PlayerRobotState.h"
#include "battle_kit/Sounds.h"
#include "base/Log.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "foundation/state/GameData.h"

using namespace hv;

HV_REGISTER_COMPONENT(TrackMissileEmitter);

namespace {
// A transform whose object is already being destroyed counts as gone, even though the reference
// still resolves.
Transform* alive(const Ref<Transform>& r) {
    Transform* t = r.get();
    return t && !t->gameObject().isDestroying() ? t : nullptr;
}
}  // namespace

void TrackMissileEmitter::fields(Fields& f) {
    f("missileCtrl", missileCtrl);
    f("emitIntervalTime", emitIntervalTime);
    f("readyTime", readyTime);
}

void TrackMissileEmitter::awake() {
    m_weaponEmitterType = WeaponEmitterType::MissileEmitter;
    thisTransform = &transform();
    currentMagazineCount = magazinSize;
    if (!missileCtrl) missileCtrl = gameObject().getComponentInChildren<MissileControl>(true);
    // These names must match the strings given to invoke and cancelInvoke.
    bindInvoke("emitMissile", [this] { emitMissile(); });
    bindInvoke("doubleAllEmitMissile", [this] { doubleAllEmitMissile(); });
}

// Sets the middle angle, then walks outwards both ways in steps of a, so the fan is even about
// zero. AllEmit with 5 gives -80, -40, 0, 40, 80; with 4 it gives -60, -20, 20, 60.
std::vector<int> TrackMissileEmitter::salvoAngles(MissileEmitType type, int count) {
    std::vector<int> ang(static_cast<size_t>(count > 0 ? count : 0), 0);
    int n = count;
    int a = 40;
    switch (type) {
        case MissileEmitType::StraightEmit: a = 30; break;
        case MissileEmitType::IntervalEmit: a = 15; break;
        case MissileEmitType::DoubleAllEmit:
            // Both volleys reuse the first half: a count of 8 fills -45, -15, 15, 45 and leaves
            // the other four at 0.
            n = count / 2;
            a = count < 8 ? 40 : 30;
            break;
        default: a = 40; break;  // AllEmit, ShuntEmit, DoubleCurveEmit and unknown patterns
    }
    // Without this return a count of 0 would write into an empty vector.
    if (n <= 0) return ang;
    int h = n / 2;
    ang[static_cast<size_t>(h)] = n % 2 == 1 ? 0 : a / 2;
    for (int k = h; k >= 1; --k) ang[static_cast<size_t>(k - 1)] = ang[static_cast<size_t>(k)] - a;
    for (int k = h; k + 1 < n; ++k) ang[static_cast<size_t>(k + 1)] = ang[static_cast<size_t>(k)] + a;
    return ang;
}

void TrackMissileEmitter::init() {
    // An unknown id leaves m_weapon null, which is what keeps update idle.
    m_weapon = WeaponData::getWeaponData(weaponID);
    const WeaponStruct* r = m_weapon.get();
    if (!r) {
        Log::errorOnce(str("launcher weapon ", weaponID), str("missile launcher on ", transform().path(), ": weapon id ", weaponID,
                                                              " is not in GameData/WeaponData; it stays silent"));
        return;
    }
    if (MissileControl* pool = missileCtrl.get()) {
        pool->isAI = isAI;
        pool->weaponDamage = static_cast<float>(r->weaponDamage);
        pool->weaponDamageType = r->weaponDamageType;
        pool->missileEmitType = static_cast<MissileEmitType>(r->missileEmitType);
        pool->init();
    } else {
        Log::errorOnce(str("missile pool ", transform().path()), str("missile launcher on ", transform().path(), ": no missile pool below it"));
    }
    magazinSize = r->magazineSize;
    reloadTime = r->reloadTime * (isAI ? 2.0f : 1.0f);
    // While this flag is 0 the player's reload is a flat 2 seconds, whatever the table says.
    if (!isAI && GameData::isOverNewPlayerLeadEnterGame == 0) reloadTime = 2.0f;
    missileEmitType = static_cast<MissileEmitType>(r->missileEmitType);
    nCount = r->magazineSize;
    // The angles belong to this pattern and count, so a change to either needs them computed
    // again.
    emitterPos = salvoAngles(missileEmitType, r->magazineSize);
}

// A missing owner does not hold the launcher; only one that is found and is dead or inactive does.
bool TrackMissileEmitter::ownerHolds() const {
    if (isAI) {
        const AIControlBase* ai = thisAICtrl.get();
        return ai && (ai->hasDeath || !ai->isActiveAndEnabled());
    }
    const PlayerRobotState* robot = PlayerRobotState::instance();
    return robot && (robot->hasDeath || !robot->isActiveAndEnabled());
}

void TrackMissileEmitter::update() {
    // Leaving before the time is added freezes timeFlag, so a wind-up or reload goes on from where
    // it stopped.
    if (!m_weapon || ownerHolds()) return;
    float dt = Time::deltaTime();
    switch (currentState) {
        case WeaponState::READY: timeFlag = 0.0f; break;
        case WeaponState::RELOAD:
            timeFlag += dt;
            if (timeFlag > reloadTime) changeState(WeaponState::READY);
            break;
        case WeaponState::EMITTING:
            timeFlag += dt;
            if (timeFlag >= readyTime) {
                // The reload starts before emit because emit returns to READY when it finds no
                // target. In the other order that READY would be overwritten and a reload spent on
                // no salvo.
                changeState(WeaponState::RELOAD);
                emit();
            }
            break;
    }
}

// An AI set to attack the building aims at it if the hook supplies one, otherwise at the player's
// leg. The player's own lock object comes before the locked AI. A null result calls the salvo off.
Transform* TrackMissileEmitter::salvoTargetNow() {
    if (isAI) {
        const AIControlBase* ai = thisAICtrl.get();
        if (ai && ai->m_AiType == AIType::AccordMoveAttackAimObject)
            if (Transform* building = HookSlots::ask(BattleKitHooks::defenseCenter, static_cast<Transform*>(nullptr)))
                return building;
        PlayerRobotState* robot = PlayerRobotState::instance();
        return robot ? robot->leg.get() : nullptr;
    }
    if (Transform* t = alive(missileLockObject)) return t;
    NPCControl* locked = BattleKitHooks::lockedAI();
    return locked ? &locked->transform() : nullptr;
}

void TrackMissileEmitter::launch(float sideways, int angle, Transform* target) {
    MissileControl* pool = missileCtrl.get();
    if (!pool) return;
    Vector3 p = transform().position() + transform().right() * sideways;
    pool->shoot(p, target, static_cast<float>(angle), transform().forward());
}

// Narrow volleys start each missile on its own side. Otherwise the outer two swap sides: with
// angles -40, 0, 40 the first starts 2.0 to the right and bends by -40, and the last mirrors it.
void TrackMissileEmitter::volley(int count, bool narrow, Transform* target) {
    auto ang = [this](int i) { return i >= 0 && i < static_cast<int>(emitterPos.size()) ? emitterPos[static_cast<size_t>(i)] : 0; };
    for (int i = 0; i < count; ++i) {
        if (narrow || count == 1 || (i > 0 && i < count - 1))
            launch(static_cast<float>(ang(i)) * 0.01f, ang(i), target);
        else  // the outer pair starts on the far side and crosses over
            launch(static_cast<float>(ang(count - 1 - i)) * 0.05f, ang(i), target);
    }
}

void TrackMissileEmitter::emit() {
    Transform* target = salvoTargetNow();
    if (!target) {
        changeState(WeaponState::READY);
        return;
    }
    salvoTarget = target;
    battleSound::play(SoundID::MissileFire, &transform());
    int n = nCount;
    switch (missileEmitType) {
        case MissileEmitType::AllEmit: volley(n, n >= 6, target); break;
        case MissileEmitType::StraightEmit:
        case MissileEmitType::ShuntEmit:
            currentIndex = 0;
            for (int i = 0; i < n; ++i, ++currentIndex)
                launch(0.0f, i < static_cast<int>(emitterPos.size()) ? emitterPos[static_cast<size_t>(i)] : 0, target);
            break;
        case MissileEmitType::IntervalEmit:
        case MissileEmitType::DoubleCurveEmit:
            // IntervalEmit begins each salvo at the first angle; DoubleCurveEmit carries on from
            // where the last one stopped, and emitMissile wraps the index.
            if (missileEmitType == MissileEmitType::IntervalEmit) currentIndex = 0;
            firstSalvoTarget = target;
            // With 3 missiles and an interval of 0.3 the launches come at 0, 0.3 and 0.6 seconds,
            // while the state is already RELOAD.
            for (int i = 0; i < n; ++i) invoke("emitMissile", static_cast<float>(i) * emitIntervalTime);
            break;
        case MissileEmitType::DoubleAllEmit:
            firstSalvoTarget = target;
            invoke("doubleAllEmitMissile", 0.0f);
            invoke("doubleAllEmitMissile", 1.5f);
            break;
    }
}

// The player's later missiles follow the current lock and fall back on the first target; an AI's
// keep the first target throughout.
Transform* TrackMissileEmitter::staggeredTarget() {
    if (isAI) return alive(firstSalvoTarget);
    if (NPCControl* locked = BattleKitHooks::lockedAI()) return &locked->transform();
    return alive(firstSalvoTarget);
}

void TrackMissileEmitter::cancelStaggered() {
    cancelInvoke("emitMissile");
    cancelInvoke("doubleAllEmitMissile");
}

void TrackMissileEmitter::emitMissile() {
    // A hold drops the rest of the salvo for good; it does not resume when the owner comes back.
    if (ownerHolds()) return cancelStaggered();
    Transform* target = staggeredTarget();
    // Skipping leaves currentIndex alone, so the next missile takes this angle.
    if (!target) return;
    if (currentIndex >= nCount || currentIndex >= static_cast<int>(emitterPos.size())) currentIndex = 0;
    int a = emitterPos.empty() ? 0 : emitterPos[static_cast<size_t>(currentIndex)];
    launch(static_cast<float>(a) * 0.05f, a, target);
    ++currentIndex;
}

void TrackMissileEmitter::doubleAllEmitMissile() {
    if (ownerHolds()) return cancelStaggered();
    Transform* target = staggeredTarget();
    if (!target) return;
    int m = nCount / 2;
    // Twelve missiles make two volleys of 6, the same size at which AllEmit turns narrow.
    volley(m, nCount >= 12, target);
    currentIndex += m;
}

void TrackMissileEmitter::onDisable() { cancelStaggered(); }

void TrackMissileEmitter::changeState(WeaponState newState) {
    // Asking again for the current state must not restart its timer, or repeated launch requests
    // would keep prolonging the wind-up.
    if (newState == currentState) return;
    timeFlag = 0.0f;
    currentState = newState;
}

void TrackMissileEmitter::reset() {
    currentMagazineCount = magazinSize;
    // Otherwise the rest of an old salvo would still leave after the reset.
    cancelStaggered();
    if (MissileControl* pool = missileCtrl.get()) pool->recycleAll();
    changeState(WeaponState::READY);
}

void TrackMissileEmitter::setLayerMask(NPCType npcType) {
    if (MissileControl* pool = missileCtrl.get()) pool->setLayerMask(npcType);
}

void TrackMissileEmitter::addDamage(float ratio) {
    if (MissileControl* pool = missileCtrl.get()) pool->addDamage(ratio);
}

// Climbs from 0 to 1 during the reload, so 2 seconds of 5 gives 0.4; a reload time of zero reads
// as full instead of dividing by it.
float TrackMissileEmitter::getCurrentReloadRatio() {
    if (currentState != WeaponState::RELOAD) return 1.0f;
    return reloadTime > 0.0f ? Mathf::Clamp01(timeFlag / reloadTime) : 1.0f;
}
