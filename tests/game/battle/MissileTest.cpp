// Missiles: the six salvo patterns' launch times, offsets and bends, the flight curves, contacts
// between the two sides, the guards against degenerate curves, and the launcher's reload, lock
// and cancelled staggered salvos.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BattleFixture.h"
#include "battle/RobotControl.h"
#include "battle/WeaponEquipmentControl.h"
#include "battle_driver/GameController.h"
#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/BattleStats.h"
#include "battle_kit/HitEffects.h"
#include "battle_kit/Missiles.h"
#include "battle_kit/MissileShunt.h"
#include "battle_kit/TrackMissileEmitter.h"
#include "core/GameObject.h"
#include "core/Template.h"
#include "enemies/AIControl.h"
#include "foundation/state/GameData.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

using namespace hv;

namespace {
using K = MissileEmitType;

// A division by a zero length shows up as NaN or infinity in one component or another, so a
// position passes when x, y and z are all finite.
bool finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Something to aim at. Plain, it is a bare transform that a missile can fly through; solid, it
// also gets a box on the AI robots' layer, so a player's missile can strike it and count a hit.
Transform* marker(Vector3 at, bool solid = false) {
    GameObject* go = GameObject::create("Target");
    go->transform().setPosition(at);
    if (solid) {
        go->setLayer(BattleLayers::aiRobot());
        go->addComponent<BoxCollider>()->setSize({6, 10, 6});
    }
    return &go->transform();
}

// A launcher standing in the air and facing +z, of the player unless `ai`.
TrackMissileEmitter* makeLauncher(int weaponID, Vector3 at, bool ai = false) {
    GameObject* go = instantiate(TemplateRef("weapons/MissileEmitter"));
    go->transform().setPosition(at);
    auto* e = go->getComponent<TrackMissileEmitter>();
    // The weapon, the side and the mask come before init, which works out values from them: the
    // reload time, for one, is the weapon row's for the player and twice that for an AI.
    e->weaponID = weaponID;
    e->isAI = ai;
    e->setLayerMask(ai ? NPCType::AINPC : NPCType::PlayerNPC);
    e->init();
    return e;
}

// One expected or observed launch: seconds since the salvo's first missile, units along the
// launcher's right, and the missile's deviationAngle.
struct Launch {
    float time, sideways, bend;
};

// Replaces the lock-on's answer for the life of the object.
struct LockOverride {
    // Static because the lambda put into the hook captures nothing and reads this instead. A test
    // may assign it in the middle of a salvo to move the lock. It is shared, so keep one override
    // alive at a time.
    static inline NPCControl* locked = nullptr;
    // Initialised before the constructor's body replaces the hook, so it holds the previous answer
    // for the destructor to put back.
    decltype(BattleKitHooks::currentLockedAI) saved = BattleKitHooks::currentLockedAI;
    explicit LockOverride(NPCControl* n) {
        locked = n;
        BattleKitHooks::currentLockedAI = [] { return locked; };
    }
    ~LockOverride() { BattleKitHooks::currentLockedAI = saved; }
};
}  // namespace

using MissileTest = BattleTest;

TEST(BezierCurve, CurvePointsAndArcControlPoints) {
    Vector3 s{0, 0, 0}, e{0, 0, 100}, c{0, 50, 50};
    EXPECT_EQ(BezierCurve::SecondCurve(0, s, e, c), s);
    EXPECT_EQ(BezierCurve::SecondCurve(1, s, e, c), e);
    // A quarter of each end plus half of the control point: y = 50 / 2 = 25, z = 100 / 4 + 50 / 2
    // = 50.
    EXPECT_EQ(BezierCurve::SecondCurve(0.5f, s, e, c), Vector3(0, 25, 50));
    // The parameter is not clamped: at 2 the weights are 1, -4 and 4, giving y = -4 * 50 = -200
    // and z = -4 * 50 + 4 * 100 = 200.
    EXPECT_EQ(BezierCurve::SecondCurve(2, s, e, c), Vector3(0, -200, 200));  // on along the parabola
    // The arc's control point: 30 % along and 80 % of the distance up and forward, leaning right
    // for a positive bend and left for a negative one.
    Vector3 straight = BezierCurve::getSecondCurveMiddlePos(e, s, 0.3f, 0.8f, 0.0f);
    // The aim is the first argument and the start the second. With 100 between them the point lies
    // 30 along, then 80 more at 45 degrees, which adds about 56.6 both to z and to y.
    EXPECT_NEAR(straight.x, 0.0f, 1e-4f);
    EXPECT_NEAR(straight.z, 30.0f + 80.0f / std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(straight.y, 80.0f / std::sqrt(2.0f), 1e-3f);
    EXPECT_GT(BezierCurve::getSecondCurveMiddlePos(e, s, 0.3f, 0.8f, 40.0f).x, 10.0f);
    EXPECT_LT(BezierCurve::getSecondCurveMiddlePos(e, s, 0.3f, 0.8f, -40.0f).x, -10.0f);
    // The inner points weigh 3/8 each at the middle, the ends 1/8: y = 2 * 3/8 * 40 = 30 and z =
    // 3/8 * 100 + 1/8 * 100 = 50.
    EXPECT_EQ(BezierCurve::ThreeCurve(0.5f, s, e, {0, 40, 0}, {0, 40, 100}), Vector3(0, 30, 50));
    // Degenerate inputs: a start on the aim, a straight-down way, opposite offsets of the arc.
    EXPECT_TRUE(finite(BezierCurve::getSecondCurveMiddlePos(s, s, 0.3f, 0.8f, 40.0f, {1, 0, 0})));
    EXPECT_TRUE(finite(BezierCurve::getSecondCurveMiddlePos({0, -50, 0}, s, 0.3f, 0.8f, 90.0f)));
    // Halfway between opposite offsets of length 10 the straight blend would be zero, with no
    // direction to take; the turn has to keep nearly the full length, upward.
    Vector3 over = BezierCurve::arcTurn({-10, 0, 0}, {10, 0, 0}, 0.5f);
    EXPECT_TRUE(finite(over));
    EXPECT_GT(over.y, 9.0f);  // turns through the top, not through the ground
}

// The angles are spread evenly around zero. AllEmit steps by 40, so four missiles start at -60;
// IntervalEmit steps by 15, and its halves round down, so -22.5 becomes -23 and 7.5 becomes 7.
// DoubleAllEmit spreads the first half of its count and fills the second with zeros. A value
// outside the enum gets the AllEmit spread.
TEST_F(MissileTest, SalvoAnglesByPattern) {
    struct Case {
        K type;
        int count;
        std::vector<int> angles;
    } cases[] = {
        {K::AllEmit, 3, {-40, 0, 40}},
        {K::AllEmit, 4, {-60, -20, 20, 60}},
        {K::StraightEmit, 4, {-45, -15, 15, 45}},
        {K::ShuntEmit, 1, {0}},
        {K::IntervalEmit, 4, {-23, -8, 7, 22}},
        {K::IntervalEmit, 5, {-30, -15, 0, 15, 30}},
        {K::DoubleCurveEmit, 2, {-20, 20}},
        {K::DoubleAllEmit, 8, {-45, -15, 15, 45, 0, 0, 0, 0}},
        {K::DoubleAllEmit, 6, {-40, 0, 40, 0, 0, 0}},
        {static_cast<K>(9), 3, {-40, 0, 40}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrackMissileEmitter::salvoAngles(c.type, c.count), c.angles) << static_cast<int>(c.type) << " " << c.count;
}

TEST_F(MissileTest, SixPatternsLaunchAtTheirTimesOffsetsAndBends) {
    startLevel(2);
    play();
    // The level has enemies of its own, and the later launches of a staggered salvo follow the
    // lock, so the hook answers with none and the marker stays the target.
    LockOverride none(nullptr);
    // In the expected launches the sideways offset goes with the bend. AllEmit with three starts
    // at -bend / 20, so -40 leaves from +2; with six it is bend / 100. IntervalEmit and
    // DoubleCurveEmit use bend / 20, StraightEmit and ShuntEmit none. DoubleAllEmit mixes both:
    // its outer pair crosses over at 2.25, its inner pair starts at 0.15. Its second wave repeats
    // the bends of the first, although salvoAngles holds zeros there.
    struct Case {
        K type;
        int count;
        std::vector<Launch> launches;
    } cases[] = {
        {K::AllEmit, 3, {{0, 2, -40}, {0, 0, 0}, {0, -2, 40}}},  // the outer pair crosses over
        {K::AllEmit, 6, {{0, -1, -100}, {0, -0.6f, -60}, {0, -0.2f, -20}, {0, 0.2f, 20}, {0, 0.6f, 60}, {0, 1, 100}}},
        {K::StraightEmit, 4, {{0, 0, -45}, {0, 0, -15}, {0, 0, 15}, {0, 0, 45}}},
        {K::ShuntEmit, 3, {{0, 0, -40}, {0, 0, 0}, {0, 0, 40}}},
        {K::IntervalEmit, 5, {{0, -1.5f, -30}, {0.3f, -0.75f, -15}, {0.6f, 0, 0}, {0.9f, 0.75f, 15}, {1.2f, 1.5f, 30}}},
        {K::DoubleCurveEmit, 3, {{0, -2, -40}, {0.3f, 0, 0}, {0.6f, 2, 40}}},
        {K::DoubleAllEmit, 8, {{0, 2.25f, -45}, {0, -0.15f, -15}, {0, 0.15f, 15}, {0, -2.25f, 45},
                               {1.5f, 2.25f, -45}, {1.5f, -0.15f, -15}, {1.5f, 0.15f, 15}, {1.5f, -2.25f, 45}}},
    };
    // 180 units from the launchers, about 1.8 s of flight at 100 a second. The last launch comes
    // 1.5 s after the first, so no missile is back in the pool and launched again before the salvo
    // is complete.
    Transform* target = marker({0, 80, 90});
    for (const Case& c : cases) {
        TrackMissileEmitter* e = makeLauncher(71, {0, 80, -90});
        // Pattern, count and angles are replaced together after init, since the angle list has to
        // match the count.
        e->missileEmitType = c.type;
        e->nCount = c.count;
        e->emitterPos = TrackMissileEmitter::salvoAngles(c.type, c.count);
        e->missileLockObject = target;
        e->changeState(WeaponState::EMITTING);
        std::vector<Launch> seen;
        std::vector<Missile*> known;
        int firstFrame = -1;
        // Long enough for the slowest pattern: 1 s of wind-up and 1.5 s to the second wave of
        // DoubleAllEmit.
        for (int frame = 0; frame < 150; ++frame) {
            stepFrames(1);
            for (Ref<Missile>& r : e->missileCtrl->usingList) {
                Missile* m = r.get();
                // Launches are told apart by missile pointer: one already in the list is still
                // flying and is not a new launch.
                if (!m || std::find(known.begin(), known.end(), m) != known.end()) continue;
                known.push_back(m);
                // Times are taken from the first launch, so the wind-up is checked on its own
                // below and does not shift the pattern's intervals.
                if (firstFrame < 0) firstFrame = frame;
                Vector3 off = m->startPos - e->transform().position();
                seen.push_back({static_cast<float>((frame - firstFrame) * kFrame), Vector3::Dot(off, e->transform().right()),
                                m->deviationAngle});
            }
        }
        EXPECT_NEAR(firstFrame * kFrame, 1.0f, 0.03f) << "wind-up of pattern " << static_cast<int>(c.type);
        ASSERT_EQ(seen.size(), c.launches.size()) << static_cast<int>(c.type);
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_NEAR(seen[i].time, c.launches[i].time, 0.03f) << static_cast<int>(c.type) << " #" << i;
            EXPECT_NEAR(seen[i].sideways, c.launches[i].sideways, 1e-3f) << static_cast<int>(c.type) << " #" << i;
            EXPECT_EQ(seen[i].bend, c.launches[i].bend) << static_cast<int>(c.type) << " #" << i;
        }
        EXPECT_EQ(e->currentState, WeaponState::RELOAD);
        destroy(&e->gameObject());
        stepFrames(1);
    }
}

TEST_F(MissileTest, ASingleCurveReachesAStillTargetAtTheCurvesTime) {
    startLevel(2);
    play();
    // Shooting straight from the pool skips the launcher's wind-up, so the flight starts at time
    // zero.
    MissileControl* pool = makeLauncher(71, {0, 70, -60})->missileCtrl.get();  // AllEmit: the single curve
    Vector3 from{0, 70, -60};
    Transform* target = marker({0, 70, 40}, true);
    int hits = BattleStats::missileHits;
    ASSERT_TRUE(pool->shoot(from, target, 0.0f, Vector3::forward));
    Missile* m = pool->usingList.front().get();
    Vector3 control = BezierCurve::getSecondCurveMiddlePos(target->position(), from, 0.3f, 0.8f, 0.0f);
    stepSeconds(0.5);
    EXPECT_LT(Vector3::Distance(m->transform().position(), BezierCurve::SecondCurve(0.5f, from, target->position(), control)), 0.5f);
    // The control point is at y = 70 + 56.6 = 126.6, so halfway the height is (70 + 2 * 126.6 +
    // 70) / 4, about 98.
    EXPECT_GT(m->transform().position().y, 95.0f);  // high on its arc
    // Starts at 25 for the half second already flown. The missile comes down steeply on a box
    // whose top is 5 above the aim, so contact falls about 0.04 s before t = 1, within the
    // tolerance below.
    int frames = 25;
    while (pool->usedCount() > 0 && frames < 100) stepFrames(1), ++frames;
    EXPECT_NEAR(frames * kFrame, 1.0f, 0.06f);  // t = 1 after 100 units at 100 a second
    EXPECT_EQ(BattleStats::missileHits, hits + 1);
    EXPECT_GE(explosionPool()->usedCount(), 1);
}

TEST_F(MissileTest, AStraightMissileClimbsToItsWaypointThenDivesAboveTheTarget) {
    startLevel(2);
    play();
    TrackMissileEmitter* e = makeLauncher(81, {0, 50, -60});  // Talon: StraightEmit
    MissileControl* pool = e->missileCtrl.get();
    Vector3 from{0, 50, -60};
    // Not solid, so nothing stops the missile before both legs have been looked at.
    Transform* target = marker({0, 50, 40});
    ASSERT_TRUE(pool->shoot(from, target, 0.0f, Vector3::forward));
    Missile* m = pool->usingList.front().get();
    EXPECT_EQ(m->missileEmitType, K::StraightEmit);
    // The waypoint is 40 ahead and 25 up, which makes the first leg sqrt(25 * 25 + 40 * 40), about
    // 47.2 units long.
    EXPECT_EQ(m->middlePos, from + Vector3(0, 25, 40));
    stepSeconds(0.48);  // 47 units to the waypoint at 100 a second
    EXPECT_LT(Vector3::Distance(m->transform().position(), m->middlePos), 3.0f);
    stepSeconds(0.2);
    // By now t has run past 1, the end of the climb, and the aim is a point 5 above the target,
    // not its centre.
    EXPECT_GT(m->t, 1.0f);
    EXPECT_EQ(m->aimPos, target->position() + Vector3(0, 5, 0));
}

TEST_F(MissileTest, MissilesOfOppositeSidesBothExplodeOnEachOther) {
    startLevel(2);
    play();
    MissileControl* mine = makeLauncher(71, {-50, 80, 0})->missileCtrl.get();
    MissileControl* theirs = makeLauncher(71, {50, 80, 0}, true)->missileCtrl.get();
    // Neither marker is solid, so the other missile is the one thing placed here for them to
    // strike.
    Transform* left = marker({-50, 80, 0});
    Transform* right = marker({50, 80, 0});
    int booms = explosionPool()->usedCount();
    ASSERT_TRUE(mine->shoot({-50, 80, 0}, right, 0.0f, Vector3::right));
    ASSERT_TRUE(theirs->shoot({50, 80, 0}, left, 0.0f, Vector3::left));
    // The end of the window matters too: a missile that missed would fly on until about 1 s, and
    // an explosion goes back to its pool after 0.5 s, so both must still be playing when they are
    // counted.
    stepSeconds(0.7);  // they meet at the top of their mirrored arcs after half a second
    EXPECT_EQ(mine->usedCount(), 0);
    EXPECT_EQ(theirs->usedCount(), 0);
    EXPECT_EQ(explosionPool()->usedCount(), booms + 2);
    EXPECT_EQ(errors(), "");
}

TEST_F(MissileTest, AMissileOnItsTargetsSpotStaysFinite) {
    startLevel(2);
    play();
    for (K type : {K::AllEmit, K::StraightEmit, K::ShuntEmit, K::IntervalEmit, K::DoubleCurveEmit, K::DoubleAllEmit}) {
        TrackMissileEmitter* e = makeLauncher(71, {0, 80, 0});
        // The pattern is set on the pool, not on the launcher, because shoot is called on the pool
        // directly; init is run again after the change.
        e->missileCtrl->missileEmitType = type;
        e->missileCtrl->init();
        Transform* spot = marker({0, 80, 0});
        ASSERT_TRUE(e->missileCtrl->shoot({0, 80, 0}, spot, 40.0f, Vector3::forward));
        // The pointer is kept because the missile may leave usingList at once: its way has no
        // length. Its position is still read on all 60 frames.
        Missile* m = e->missileCtrl->usingList.front().get();
        for (int i = 0; i < 60; ++i) {
            stepFrames(1);
            ASSERT_TRUE(finite(m->transform().position())) << static_cast<int>(type) << " frame " << i;
        }
    }
    // The stand-alone shunt missile likewise.
    GameObject* go = GameObject::create("Shunt");
    go->transform().setPosition({0, 80, 0});
    auto* shunt = go->addComponent<MissileShunt>();
    shunt->shoot(marker({0, 80, 0}), 0.0f);
    stepFrames(30);
    EXPECT_TRUE(finite(go->transform().position()));
}

TEST_F(MissileTest, TheStandAloneShuntMissileArcsUpThenDivesAboveItsTarget) {
    startLevel(2);
    GameObject* go = GameObject::create("Shunt");
    go->transform().setPosition({0, 40, -50});
    auto* shunt = go->addComponent<MissileShunt>();
    shunt->speed = 100.0f;
    Transform* target = marker({0, 40, 50});
    shunt->shoot(target, 0.0f);
    EXPECT_FLOAT_EQ(shunt->centerHeight, 60.0f);
    float highest = 0.0f;
    // The climb is watched until t passes 0.4, with 200 frames as a bound should it never get
    // there.
    for (int i = 0; i < 200 && shunt->t <= 0.4f; ++i) {
        stepFrames(1);
        highest = std::max(highest, go->transform().position().y);
    }
    // The midpoint is at y = 40, so the centre is at -20 and the radius is sqrt(50 * 50 + 60 *
    // 60), about 78.1. The arc's top is then near 58, and 55 leaves some room.
    EXPECT_GT(highest, 55.0f);  // over the top of an arc about a centre 60 below the midpoint
    stepSeconds(0.5);
    EXPECT_EQ(shunt->aimPos, target->position() + Vector3(0, 5, 0));
}

TEST_F(MissileTest, StaggeredSalvosStopOnPauseResetAndDeath) {
    // Chosen before startLevel, since the robot's launcher is already built from it when the level
    // is up.
    GameData::rightWeaponNatureID = 16;  // Pike: one missile every 0.3 s
    startLevel(2);
    play();
    RobotControl& r = robot();
    auto* launcher = dynamic_cast<TrackMissileEmitter*>(r.rightWeaponEmitter.get());
    ASSERT_NE(launcher, nullptr);
    ASSERT_EQ(launcher->missileEmitType, K::IntervalEmit);
    // With four or more missiles at least two are still to come at the moment of the stop; with
    // fewer, a salvo that failed to stop could look like one that did.
    ASSERT_GE(launcher->nCount, 4);
    Transform* target = marker(r.transform().position() + Vector3(0, 200, 20));  // into the open sky
    LockOverride none(nullptr);
    // Returns how the number of missiles in use changed in the 1.5 s after the stop, time enough
    // for several further launches. Zero means none was launched and none came back; -2 means both
    // in flight returned and none followed. The reset at the start clears what the previous case
    // left in the air.
    auto salvoThen = [&](auto stop) {
        launcher->reset();
        launcher->missileLockObject = target;
        launcher->changeState(WeaponState::EMITTING);
        stepSeconds(1.0 + 0.4);  // the wind-up, then the first two launches
        int launched = launcher->missileCtrl->usedCount();
        EXPECT_EQ(launched, 2);
        stop();
        stepSeconds(1.5);
        return launcher->missileCtrl->usedCount() - launched;
    };
    EXPECT_EQ(salvoThen([&] { driver().setPause(); }), 0);
    // Without this the next case would begin in a paused battle and its salvo would never leave.
    driver().setContinue();
    EXPECT_EQ(salvoThen([&] { launcher->reset(); }), -2);  // and the two in flight return
    // Last, because the robot is dead afterwards.
    EXPECT_EQ(salvoThen([&] { r.setDeath(); }), -2);
}

TEST_F(MissileTest, APressWithoutALockAndAWindUpThatLostItsTargetSpendNothing) {
    GameData::rightWeaponNatureID = 15;
    startLevel(2);
    play();
    RobotControl& r = robot();
    WeaponEmitter* launcher = r.rightWeaponEmitter.get();
    ASSERT_NE(r.rightWeaponEMCtrl.get(), nullptr);
    LockOverride none(nullptr);
    // Taken before the press, so that a tilt of the pod shows as an angle from it.
    Quaternion rest = r.rightWeaponEMCtrl->transform().localRotation();
    r.emitWeapon(launcher);
    r.firEmitter();
    EXPECT_EQ(launcher->currentState, WeaponState::READY);
    stepSeconds(0.5);
    EXPECT_LT(Quaternion::Angle(rest, r.rightWeaponEMCtrl->transform().localRotation()), 0.5f);  // the pod stays down
    // A wind-up whose target is gone ends in READY: no salvo and no reload.
    launcher->missileLockObject = nullptr;
    // Changing the state directly goes past the lock check of a press, so the wind-up begins with
    // nothing to aim at and has to find that out at its end.
    launcher->changeState(WeaponState::EMITTING);
    stepSeconds(1.2);
    EXPECT_EQ(launcher->currentState, WeaponState::READY);
    EXPECT_EQ(dynamic_cast<TrackMissileEmitter*>(launcher)->missileCtrl->usedCount(), 0);
}

TEST_F(MissileTest, APressWithALockTiltsThePodWarnsTheEnemyAndTheRestOfASalvoFollowsTheLock) {
    GameData::rightWeaponNatureID = 16;
    startLevel(2);
    play();
    stepSeconds(1.0);
    RobotControl& r = robot();
    auto* launcher = dynamic_cast<TrackMissileEmitter*>(r.rightWeaponEmitter.get());
    std::vector<Ref<AIControl>>& enemies = driver().aiCtrl;
    ASSERT_GE(enemies.size(), 2u);
    AIControl* a = enemies[0].get();
    AIControl* b = enemies[1].get();
    LockOverride lock(a);
    WeaponEquipmentControl* pod = r.rightWeaponEMCtrl.get();
    Quaternion rest = pod->transform().localRotation();
    r.emitWeapon(launcher);
    EXPECT_EQ(launcher->currentState, WeaponState::EMITTING);
    // Just short of the 1 s wind-up, so the pod is measured while raised and no missile has left
    // yet.
    stepSeconds(0.9);
    EXPECT_GT(Quaternion::Angle(rest, pod->transform().localRotation()), 30.0f);  // nose up for the wind-up
    // The salvo starts at a; after two launches the lock moves to b.
    std::vector<Missile*> known;
    int atA = 0, atB = 0;
    for (int frame = 0; frame < 100; ++frame) {
        stepFrames(1);
        for (Ref<Missile>& m : launcher->missileCtrl->usingList) {
            if (!m || std::find(known.begin(), known.end(), m.get()) != known.end()) continue;
            known.push_back(m.get());
            // Each comparison adds 0 or 1, so a missile aimed at neither enemy shows up as a
            // missing count below.
            atA += m->target.get() == &a->transform();
            atB += m->target.get() == &b->transform();
        }
        // The lock moves in the same frame in which the second launch is seen, and the third is
        // 0.3 s away, so it already finds b. Repeating the assignment until then changes nothing.
        if (known.size() == 2) LockOverride::locked = b;
    }
    EXPECT_EQ(atA, 2);
    EXPECT_EQ(atB, launcher->nCount - 2);
    stepSeconds(1.5);  // the pod settles back after about three seconds
    EXPECT_LT(Quaternion::Angle(rest, pod->transform().localRotation()), 2.0f);
}

TEST_F(MissileTest, ReloadTimesAndTheReloadRatio) {
    startLevel(2);
    play();
    // The flag has to be set before a launcher is made, as it decides the reload time during init:
    // 2 s while it is 0, the weapon row's time once it is 1.
    GameData::isOverNewPlayerLeadEnterGame = 0;
    TrackMissileEmitter* tutorial = makeLauncher(71, {0, 80, 0});
    EXPECT_EQ(tutorial->reloadTime, 2.0f);
    GameData::isOverNewPlayerLeadEnterGame = 1;
    TrackMissileEmitter* player = makeLauncher(71, {0, 80, 0});
    TrackMissileEmitter* ai = makeLauncher(71, {0, 80, 0}, true);
    const float table = WeaponData::getWeaponData(71)->reloadTime;
    EXPECT_EQ(player->reloadTime, table);
    // Twice the table's time, so an AI fires the same weapon half as often.
    EXPECT_EQ(ai->reloadTime, 2.0f * table);
    EXPECT_EQ(player->getCurrentReloadRatio(), 1.0f);
    player->changeState(WeaponState::RELOAD);
    EXPECT_EQ(player->getCurrentReloadRatio(), 0.0f);
    // The ratio rises evenly from 0 to 1 over the reload, so half the time gives 0.5. The extra
    // 0.1 s further down carries it past the end, where READY reads as 1 again.
    stepSeconds(table / 2);
    EXPECT_NEAR(player->getCurrentReloadRatio(), 0.5f, 0.02f);
    stepSeconds(table / 2 + 0.1);
    EXPECT_EQ(player->currentState, WeaponState::READY);
    EXPECT_EQ(player->getCurrentReloadRatio(), 1.0f);
    EXPECT_EQ(player->getCurrentMagazineCountRatio(), 0.0f);
}

// A long frame moves a missile up to a third of a second of its flight at once (the frame time's
// cap), 33 units at 100 a second; a robot or a thin wall 12 units along its way still stops it.
// The straight pattern's climb to its waypoint is a straight line, so what stands on it is on the
// way of every frame length.
TEST_F(MissileTest, ALongFrameDoesNotCarryAMissileThroughWhatStandsInItsWay) {
    startLevel(2);
    play();
    const Vector3 from{0, 60, -60};
    MissileControl* pool = makeLauncher(81, from)->missileCtrl.get();  // Talon: StraightEmit
    Transform* target = marker({0, 60, 40});
    // The same offset as the straight pattern's waypoint over a distance of 100, so an obstacle
    // placed along it stands on the climb.
    const Vector3 way = Vector3(0, 25, 40).normalized();  // toward the waypoint
    // At 100 units a second a frame of 0.02 s moves 2 units and one of 0.1 s moves 10, both short
    // of the obstacle at 12. From 0.2 s on, the first step alone is 20 units or more and spans it
    // entirely.
    for (double frame : {0.02, 0.1, 0.2, 0.21, 0.25, 0.3, 1.0 / 3.0}) {
        for (bool robotInTheWay : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "frame " << frame << (robotInTheWay ? " robot" : " wall"));
            h().engine().setFrameTime(frame);
            StrikeCount* struck = nullptr;
            if (robotInTheWay) {
                GameObject* r = GameObject::create("Robot");
                r->setLayer(BattleLayers::aiRobot());
                r->transform().setPosition(from + way * 12.0f);
                auto* body = r->addComponent<CapsuleCollider>();
                body->setRadius(1.3f);
                body->setHeight(7.0f);
                auto* rb = r->addComponent<Rigidbody>();
                // Without gravity and with its motion frozen the body stays exactly 12 units along
                // the way, whatever the frame time.
                rb->setUseGravity(false);
                rb->setConstraints(RigidbodyConstraints::FreezeAll);
                struck = r->addComponent<StrikeCount>();
            } else {
                struck = thinWall(from + way * 12.0f, way);
            }
            const int hits = BattleStats::missileHits;
            ASSERT_TRUE(pool->shoot(from, target, 0.0f, Vector3::forward));
            // Eight frames suffice even for the shortest: 8 * 2 = 16 units, past the obstacle at
            // 12. The loop ends early once the missile is back in the pool.
            for (int i = 0; i < 8 && pool->usedCount() > 0; ++i) stepFrames(1);
            // Exactly one: zero would mean the missile passed through, two that it struck again
            // before it was recycled.
            EXPECT_EQ(struck->n, 1);
            EXPECT_EQ(pool->usedCount(), 0);
            // A wall ends the flight just as a robot does but does not count as a hit.
            EXPECT_EQ(BattleStats::missileHits, hits + (robotInTheWay ? 1 : 0));
            // If a case fails with its missile still flying, it must not reach into the next one;
            // the obstacle likewise has to be gone before the next shot.
            pool->recycleAll();
            destroy(&struck->gameObject());
            stepFrames(1);
        }
    }
    EXPECT_EQ(errors(), "");
}
