#include "BossFixture.h"

#include "game/GameHarness.h"

#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/WeaponRecycleAll.h"
#include "core/GameObject.h"
#include "core/Layers.h"
#include "core/Template.h"
#include "enemies/BossControl.h"
#include "foundation/scene/EffectPool.h"
#include "foundation/scene/SenceEffectControl.h"
#include "foundation/state/GameData.h"
#include "foundation/state/GlobalData.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "runtime/Runtime.h"

using namespace hv;

namespace {
// The hooks found before a test, kept for the take-down. SetUp fills this by position, so the
// member order must match its list; two slots of the same type could be swapped without a compile
// error.
struct SavedSlots {
    decltype(BattleKitHooks::robotCountDamage) countDamage;
    decltype(BattleKitHooks::robotMissileAirBack) airBack;
    decltype(BattleKitHooks::cameraShake) shake;
    decltype(BattleKitHooks::successOrLose) report;
    decltype(BattleKitHooks::isSetComplete) over;
    decltype(BattleKitHooks::createThisAI) summon;
} saved;
}  // namespace

void BossTest::SetUp() {
    resources_ = hv::testing::resourcesWithScenes({std::string(HV_ENEMIES_TEST_DATA) + "/scenes/BossTestArena.json"});
    startGameHarness(harness_, *resources_, kFrame);
    // A fatal assertion inside a helper returns from that helper alone, so SetUp has to check for
    // itself before it uses the harness.
    if (HasFatalFailure()) return;

    // The recorders are static and outlive the fixture object, so each test has to clear what the
    // last one left.
    hits.clear();
    summons.clear();
    pushBacks = shakes = reports = 0;
    battleOver = false;
    saved = {BattleKitHooks::robotCountDamage, BattleKitHooks::robotMissileAirBack, BattleKitHooks::cameraShake,
             BattleKitHooks::successOrLose, BattleKitHooks::isSetComplete, BattleKitHooks::createThisAI};
    // None of these lambdas captures anything. They reach the recorders because those are static
    // members, and so they hold no pointer to a fixture.
    BattleKitHooks::robotCountDamage = [](float d, int t) { hits.push_back({d, t}); };
    BattleKitHooks::robotMissileAirBack = [] { ++pushBacks; };
    BattleKitHooks::cameraShake = [] { ++shakes; };
    BattleKitHooks::successOrLose = [] { ++reports; };
    BattleKitHooks::isSetComplete = [] { return battleOver; };
    BattleKitHooks::createThisAI = [](int id, Vector3 p) { summons.push_back({id, p}); };

    // The services come first because the pools below are attached to the SenceEffectControl
    // instance created here.
    for (const char* s : {"services/PlaySoundControl", "services/SenceEffectControl", "services/WeaponRecycleAll"})
        ASSERT_NE(instantiate(TemplateRef(s)), nullptr) << s << "\n" << h().log().text();
    SenceEffectControl* effects = SenceEffectControl::Instance();
    ASSERT_NE(effects, nullptr);
    // Creates one pool under the effect service and stores it in the given slot. The assertion
    // leaves the lambda alone, so a missing template is recorded as a failure while SetUp carries
    // on.
    auto pool = [&](Ref<EffectPool>& slot, const char* t) {
        GameObject* go = instantiate(TemplateRef(t), &effects->transform());
        ASSERT_NE(go, nullptr) << t;
        slot = go->getComponent<EffectPool>();
    };
    pool(effects->missileEffect, "effects/ExplosionPool");
    pool(effects->bossDeathEffectControl, "effects/BossDeathExplosionPool");
    pool(effects->barrageMissileHint, "effects/BarrageHintPool");
    ASSERT_TRUE(h().engine().loadSceneNow("BossTestArena")) << h().log().text();

    // The robot is made after the scene load, so that the change of scene cannot remove it.
    GameObject* r = GameObject::create("Robot");
    r->setLayer(LayerMask::nameToLayer("PlayerRobot"));
    // A body like the real robot's, held in place: the tests move it by hand.
    auto* body = r->addComponent<Rigidbody>();
    body->setUseGravity(false);
    body->setConstraints(RigidbodyConstraints::FreezeAll);
    auto* capsule = r->addComponent<CapsuleCollider>();
    // A height of 8 around a centre at 4 reaches from 0 to 8, which puts the robot's origin at its
    // feet.
    capsule->setRadius(1.5f);
    capsule->setHeight(8.0f);
    capsule->setCenter({0, 4, 0});
    GameObject* aim = GameObject::create("DamagePoint");
    aim->transform().setParent(&r->transform(), false);
    aim->transform().setLocalPosition({0, 5, 0});
    GameObject* leg = GameObject::create("Leg");
    leg->transform().setParent(&r->transform(), false);
    leg->transform().setLocalPosition({0, 1, 0});
    robot_ = r->addComponent<StandInRobot>();
    robot_->damagePoint = &aim->transform();
    robot_->leg = &leg->transform();
    placeRobot({0, 0, -40});
}

void BossTest::TearDown() {
    BattleKitHooks::robotCountDamage = saved.countDamage;
    BattleKitHooks::robotMissileAirBack = saved.airBack;
    BattleKitHooks::cameraShake = saved.shake;
    BattleKitHooks::successOrLose = saved.report;
    BattleKitHooks::isSetComplete = saved.over;
    BattleKitHooks::createThisAI = saved.summon;
    // The engine goes before the resource directory it was started on.
    harness_.reset();
    resources_.reset();
    GameData::resetState();
    // One of the mount tests lowers the quality. This value is global, so it has to be set back
    // for the tests that follow.
    GlobalData::qualityLevel = Quality::High;
}

// Returns null when the template or its BossControl is missing, so callers check the result first.
BossControl* BossTest::spawnBoss(const std::string& name, int aiID, Vector3 at) {
    GameObject* go = instantiate(TemplateRef("enemies/" + name));
    BossControl* b = go ? go->getComponent<BossControl>() : nullptr;
    if (!b) return nullptr;
    // The AI row and the starting place are set before init(), which sets the boss up from them.
    // The 180 degree turn makes it look along -z, towards the robot's starting place at z = -40.
    b->m_aiID = aiID;
    b->originPosition = at;
    b->originEulerAngles = {0, 180, 0};
    b->init();
    return b;
}

// thisPosition is written as well as the transform, because the robot copies it over in its own
// update. Without this, a boss stepping earlier in the frame would still see the old place.
void BossTest::placeRobot(Vector3 p) {
    robot_->transform().setPosition(p);
    robot_->thisPosition = p;
    robot_->originHeight = p.y;
}

float BossTest::damageTaken() const {
    float sum = 0.0f;
    for (const RobotHit& hit : hits) sum += hit.damage;
    return sum;
}

std::string BossTest::errors() const {
    std::string s;
    for (const auto& l : harness_->log().lines())
        if (l.level == LogLevel::Error) s += l.text + "\n";
    return s;
}
