// The boss's projectiles: each kind's path and hit (direct, splash, none), what stops them, their
// lifetime; mines and fire bombs that hurt once however many contacts come; the push blast; the
// summon; and the pools they come from.
#include <gtest/gtest.h>

#include "BossFixture.h"
#include "battle_kit/HitEffects.h"
#include "battle_kit/WeaponRecycleAll.h"
#include "core/GameObject.h"
#include "core/Layers.h"
#include "enemies/BossControl.h"
#include "enemies/BossFlightMissiles.h"
#include "enemies/BossGroundMissiles.h"
#include "enemies/BossMissile.h"
#include "enemies/BossWeaponEmitter.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

using namespace hv;

namespace {
// The pool of one mount of an idle boss.
BossMissileControl* poolOf(BossControl* b, int mount) {
    // A failed spawn gives null here instead of a crash, so the caller's ASSERT_NE is what reports
    // it. The boss is disabled before its pool is handed out, which leaves the firing to the test.
    // A mount other than 1 or 2 selects the lock emitter; the homing test passes 3.
    if (!b) return nullptr;
    b->setEnabled(false);
    const Ref<BossWeaponEmitter>& m = mount == 1 ? b->weaponEmitterOne : mount == 2 ? b->weaponEmitterTwo : b->weaponEmitterLock;
    return m ? m->bossWeaponControl.get() : nullptr;
}
// A missing pool counts as -1, so it cannot pass for "no explosions" in the checks that expect 0.
int explosionsShown() {
    MissileEffectControl* p = explosionPool();
    return p ? p->usedCount() : -1;
}
// Reads the back of usingList, taken as the shot fired last, so call it straight after shoot().
// The result is null when nothing flies or when the projectile is of another type than T; the pool
// itself must not be null.
template <class T>
T* flying(BossMissileControl* pool) {
    return pool->usingList.empty() ? nullptr : dynamic_cast<T*>(pool->usingList.back().get());
}
// The layer name doubles as the object's name. A PlayerRobot block also gets a rigidbody without
// gravity and fully frozen, so it meets others as a body yet stays exactly where it was put.
GameObject* block(const char* layer, Vector3 at, Vector3 size) {
    GameObject* g = GameObject::create(layer);
    g->setLayer(LayerMask::nameToLayer(layer));
    g->transform().setPosition(at);
    g->addComponent<BoxCollider>()->setSize(size);
    if (std::string(layer) == "PlayerRobot") {
        auto* body = g->addComponent<Rigidbody>();
        body->setUseGravity(false);
        body->setConstraints(RigidbodyConstraints::FreezeAll);
    }
    return g;
}
}  // namespace

TEST_F(BossTest, ABarrageMissileLandingBesideTheRobotHurtsItBySplashAlone) {
    BossMissileControl* pool = poolOf(spawnBoss("BossTank", 185), 2);
    ASSERT_NE(pool, nullptr) << h().log().text();
    const float w = pool->weaponDamage, R = pool->weaponDamageRadius;
    ASSERT_GT(R, 0);
    // The missile lands R/2 to the side of the robot, inside the splash but clear of a direct
    // strike.
    ASSERT_TRUE(pool->shoot({0, 20, 0}, {R / 2, 0, -40}));  // the robot's aim point is R/2 away
    ASSERT_TRUE(h().stepUntil([&] { return pool->usedCount() == 0; }, 6.0));
    ASSERT_EQ(hits.size(), 1u);
    // At half the radius three quarters of the damage is left; a fall-off in a straight line to
    // zero would give 0.5 w and fail the 0.04 w tolerance.
    EXPECT_NEAR(hits[0].damage, 0.75f * w, 0.04f * w);
    EXPECT_EQ(hits[0].type, 1);
    // The camera stays still for splash alone; the carpet missile below, which strikes directly,
    // shakes it once.
    EXPECT_EQ(shakes, 0);
    EXPECT_GE(explosionsShown(), 1);
}

TEST_F(BossTest, WithASplashRadiusOfZeroANearMissHurtsNothing) {
    BossMissileControl* pool = poolOf(spawnBoss("BossTank", 185), 2);
    ASSERT_NE(pool, nullptr);
    pool->weaponDamageRadius = 0;
    pool->init();
    // The same kind of near miss as above, 3 units to the side, so the radius of zero is what
    // makes the difference.
    ASSERT_TRUE(pool->shoot({0, 20, 0}, {3, 0, -40}));
    ASSERT_TRUE(h().stepUntil([&] { return pool->usedCount() == 0; }, 6.0));
    EXPECT_TRUE(hits.empty());
}

TEST_F(BossTest, ACarpetMissileThatStrikesTheRobotAddsItsSplashToTheHit) {
    BossMissileControl* pool = poolOf(spawnBoss("BossEngineer", 186), 1);
    ASSERT_NE(pool, nullptr);
    const float w = pool->weaponDamage;
    ASSERT_TRUE(pool->shoot({0, 20, 0}, {0, 0, -40}));
    ASSERT_TRUE(h().stepUntil([&] { return pool->usedCount() == 0; }, 6.0));
    // One missile reports two hits, the direct one first. It carries the full damage, and the
    // splash adds between 0.8 and 1.0 of it because the blast is almost on the robot.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_FLOAT_EQ(hits[0].damage, w);
    EXPECT_GT(hits[1].damage, 0.8f * w);
    EXPECT_LE(hits[1].damage, w);
    // Two hits, but a single shake: the splash adds none of its own.
    EXPECT_EQ(shakes, 1);
}

TEST_F(BossTest, AHomingMissileFollowsItsTargetUntilItStrikes) {
    BossMissileControl* pool = poolOf(spawnBoss("BossTank", 185), 3);
    ASSERT_NE(pool, nullptr);
    // This overload takes the transform to follow, where the other kinds are given a fixed point.
    ASSERT_TRUE(pool->shoot(robot().leg.get()));
    MissileLock* m = flying<MissileLock>(pool);
    ASSERT_NE(m, nullptr);
    // The robot sidesteps 0.5 a frame, up to 10 units in all, which would leave an arc with a
    // fixed end far behind. The loop stops once the missile is back in the pool, since its arc
    // then no longer describes a flight.
    for (int i = 0; i < 20; ++i) {
        placeRobot(robot().transform().position() + Vector3(0.5f, 0, 0));
        stepFrames(1);
        if (pool->usedCount() == 0) break;
        // The arc's end may trail the leg by 2 units, four frames of this movement; the extra 0.01
        // absorbs rounding.
        EXPECT_LE(Vector3::Distance(m->arc.endPos, robot().leg->position()), 2.01f);
    }
    ASSERT_TRUE(h().stepUntil([&] { return pool->usedCount() == 0; }, 6.0));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].damage, pool->weaponDamage);
    EXPECT_EQ(shakes, 1);
}

TEST_F(BossTest, AnAIRobotInTheWayStopsAMissileUnhurtAndTheBossItselfNever) {
    BossControl* b = spawnBoss("BossTank", 185, {0, 0, 10});
    BossMissileControl* pool = poolOf(b, 1);
    ASSERT_NE(pool, nullptr);
    block("AIRobot", {0, 5, -20}, {6, 10, 2});
    // The shot starts at z = 20 and passes the boss at z = 10 before it reaches the block, which
    // spans z = -21 to -19. Stopping at the boss would therefore show in the final position.
    ASSERT_TRUE(pool->shoot({0, 5, 20}, {0, 5, -40}));  // out through the boss's own body
    ASSERT_TRUE(h().stepUntil([&] { return pool->usedCount() == 0; }, 3.0));
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(explosionsShown(), 1);
    // The projectile just returned is at the back of useableList and still stands where its flight
    // ended, so its position tells what stopped it.
    Vector3 at = pool->useableList.back()->transform().position();
    EXPECT_NEAR(at.z, -20.0f, 2.0f);  // ended at the AI robot, not at the boss
}

TEST_F(BossTest, AMissileThatMeetsNothingEndsByItsRangeOrLifetimeWithoutExploding) {
    BossControl* tank = spawnBoss("BossTank", 185);
    BossMissileControl* normal = poolOf(tank, 1);
    ASSERT_NE(normal, nullptr);
    Vector3 muzzle = normal->transform().position();  // the range is measured from the pool
    // Fired straight up, where there is nothing to meet. Starting at the pool makes the distance
    // flown equal to the distance measured.
    ASSERT_TRUE(normal->shoot(muzzle, muzzle + Vector3(0, 200, 0)));
    const float range = normal->attackDistance / normal->speed;  // 250 / 60
    // 250 / 60 is about 4.17 s, so the two counts are taken at about 4.07 s and 4.27 s, one on
    // each side of the limit.
    stepSeconds(range - 0.1);
    EXPECT_EQ(normal->usedCount(), 1);
    stepSeconds(0.2);
    EXPECT_EQ(normal->usedCount(), 0);
    EXPECT_EQ(explosionsShown(), 0);

    BossMissileControl* laser = poolOf(spawnBoss("BossShip", 187, {0, 0, 80}), 1);
    ASSERT_NE(laser, nullptr);
    ASSERT_TRUE(laser->shoot({0, 20, 0}, {0, 200, 0}));
    // The counts at 4.9 s and 5.1 s enclose a lifetime of 5 s.
    stepSeconds(4.9);
    EXPECT_EQ(laser->usedCount(), 1);  // no range limit
    stepSeconds(0.2);
    EXPECT_EQ(laser->usedCount(), 0);
    EXPECT_EQ(explosionsShown(), 0);
    EXPECT_TRUE(hits.empty());
}

TEST_F(BossTest, StraightShotsHitInFullTheLaserBoltWithoutShakingTheCamera) {
    BossMissileControl* normal = poolOf(spawnBoss("BossTank", 185, {0, 0, 60}), 1);
    BossMissileControl* laser = poolOf(spawnBoss("BossShip", 187, {0, 0, 80}), 1);
    ASSERT_TRUE(normal && laser);
    ASSERT_TRUE(normal->shoot({0, 5, 0}, {0, 5, -40}));
    ASSERT_TRUE(h().stepUntil([&] { return normal->usedCount() == 0; }, 3.0));
    // The laser is fired after the first shot has gone back to its pool, which fixes the order of
    // the hits: hits[0] is the normal missile's and hits[1] the laser's.
    ASSERT_TRUE(laser->shoot({0, 5, 0}, {0, 5, -40}));
    ASSERT_TRUE(h().stepUntil([&] { return laser->usedCount() == 0; }, 3.0));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_FLOAT_EQ(hits[0].damage, normal->weaponDamage);
    EXPECT_FLOAT_EQ(hits[1].damage, laser->weaponDamage);
    // Two direct hits and one shake, which comes from the normal missile.
    EXPECT_EQ(shakes, 1);
}

// ---- mines

TEST_F(BossTest, AMineLiesArmedUntilTheRobotStepsIntoItsRingAndThenHurtsOnce) {
    BossMissileControl* pool = poolOf(spawnBoss("BossShip", 187), 2);
    ASSERT_NE(pool, nullptr);
    // The mine comes down 25 units beside the robot, far enough for it to lie through the
    // ten-second wait without being set off.
    ASSERT_TRUE(pool->shoot({0, 20, 0}, {25, 0, -40}));
    MineMissile* mine = flying<MineMissile>(pool);
    ASSERT_NE(mine, nullptr);
    stepSeconds(1.0);
    ASSERT_TRUE(mine->armed());
    EXPECT_TRUE(mine->roundLight->activeSelf());
    EXPECT_NEAR(mine->transform().position().x, 25.0f, 1.0f);
    stepSeconds(10);
    EXPECT_EQ(pool->usedCount(), 1);
    EXPECT_TRUE(hits.empty());
    // The robot and a second body of the player's side step in in the same frame.
    GameObject* other = block("PlayerRobot", {25, 2, -37}, {1, 1, 1});
    (void)other;
    // The robot stands 2 units from the mine on one side and the block 3 units on the other, so
    // both are in the ring when it is checked.
    placeRobot({25, 0, -42});
    stepFrames(3);
    // A late second call on a mine that has already gone off: the counts below must still show one
    // hit and one explosion. The pointer stays usable because the mine went back to its pool and
    // was not destroyed.
    mine->OnDestroyMine();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].damage, pool->weaponDamage);
    EXPECT_EQ(hits[0].type, 1);
    EXPECT_EQ(pool->usedCount(), 0);
    EXPECT_EQ(explosionsShown(), 1);
}

TEST_F(BossTest, AMineTouchedInFlightDropsAndArmsWithoutExploding) {
    BossMissileControl* pool = poolOf(spawnBoss("BossShip", 187), 2);
    ASSERT_NE(pool, nullptr);
    // The robot stands three quarters of the way along the flight from z = 0 to z = -80, so the
    // mine touches it before reaching its aim.
    placeRobot({0, 0, -60});
    ASSERT_TRUE(pool->shoot({0, 20, 0}, {0, 0, -80}));
    MineMissile* mine = flying<MineMissile>(pool);
    ASSERT_NE(mine, nullptr);
    // The end of the flight and the arming are separate states: isStartShoot drops at the touch,
    // while armed() must wait for the ground.
    ASSERT_TRUE(h().stepUntil([&] { return !mine->isStartShoot; }, 1.0));
    EXPECT_FALSE(mine->armed()) << mine->transform().position().y << " " << mine->transform().position().z;
    placeRobot({-60, 0, -60});  // walks off before the mine lands
    ASSERT_TRUE(h().stepUntil([&] { return mine->armed(); }, 3.0));
    // It lies near z = -60, where it was touched, and not at the aimed -80.
    EXPECT_NEAR(mine->transform().position().z, -60.0f, 3.0f);
    EXPECT_TRUE(hits.empty());
}

TEST_F(BossTest, AnUntouchedMineGoesAfterThirtySecondsOrWhenTheBattleIsDecided) {
    BossMissileControl* pool = poolOf(spawnBoss("BossShip", 187), 2);
    ASSERT_NE(pool, nullptr);
    ASSERT_TRUE(pool->shoot({0, 20, 0}, {30, 0, 0}));
    // Looks at 29.8 s and again at 30.1 s, just before and just after the thirty seconds.
    stepSeconds(29.8);
    EXPECT_EQ(pool->usedCount(), 1);
    stepSeconds(0.3);
    EXPECT_EQ(pool->usedCount(), 0);
    ASSERT_TRUE(pool->shoot({0, 20, 0}, {30, 0, 0}));
    stepSeconds(2);
    // The second mine is only about 2 s old, so its age cannot be what removes it on the next
    // frame.
    battleOver = true;
    stepFrames(1);
    EXPECT_EQ(pool->usedCount(), 0);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(explosionsShown(), 0);
}

TEST_F(BossTest, MinesLyingOutGoWithTheirBoss) {
    BossControl* ship = spawnBoss("BossShip", 187);
    BossMissileControl* pool = poolOf(ship, 2);
    ASSERT_NE(pool, nullptr);
    ASSERT_TRUE(pool->shoot({0, 20, 0}, {30, 0, 0}));
    // A Ref turns false once its object is destroyed, which the check below needs; a raw pointer
    // would be left dangling.
    Ref<MineMissile> mine = flying<MineMissile>(pool);
    stepSeconds(1.0);
    ASSERT_TRUE(mine && mine->armed());
    destroy(&ship->gameObject());  // a replay makes a new boss
    stepFrames(1);
    EXPECT_FALSE(mine);
    // The robot walks to the very spot where the mine lay, so a leftover trigger would show up as
    // a hit.
    placeRobot({30, 0, 0});
    stepFrames(5);
    EXPECT_TRUE(hits.empty());
}

// ---- fire bombs

TEST_F(BossTest, AFireBombThatStrikesTheRobotHurtsOnceThenBurnsWhereItRests) {
    BossMissileControl* pool = poolOf(spawnBoss("BossFire", 188), 1);
    ASSERT_NE(pool, nullptr);
    const float w = pool->weaponDamage;
    ASSERT_TRUE(pool->shoot({0, 20, 0}, {0, 0, -40}));
    MissileFire* bomb = flying<MissileFire>(pool);
    ASSERT_NE(bomb, nullptr);
    ASSERT_TRUE(h().stepUntil([&] { return !hits.empty(); }, 3.0));
    // The strike itself costs a fifth of the damage; the rest comes from the burning patch.
    EXPECT_FLOAT_EQ(hits[0].damage, 0.2f * w);
    ASSERT_TRUE(h().stepUntil([&] { return bomb->hasOnGround; }, 3.0));
    EXPECT_TRUE(bomb->fireEffect->activeSelf());
    // Standing in the patch for its whole burn costs about half the bomb's damage.
    ASSERT_TRUE(h().stepUntil([&] { return pool->usedCount() == 0; }, 6.0));
    int direct = 0;
    float burn = 0;
    // Sorts the hits by amount: the strike is exactly 0.2 w and whatever differs counts as burn. A
    // robot that is struck and then stays put pays about 0.2 w + 0.5 w = 0.7 w.
    for (const RobotHit& hit : hits) {
        if (hit.damage == 0.2f * w) ++direct;
        else burn += hit.damage;
    }
    EXPECT_EQ(direct, 1);
    EXPECT_NEAR(burn, 0.5f * w, 0.08f * w);
}

TEST_F(BossTest, ARobotThatLeavesThePatchStillPaysForItsExposureAtTheNextSettlement) {
    BossMissileControl* pool = poolOf(spawnBoss("BossFire", 188), 1);
    ASSERT_NE(pool, nullptr);
    placeRobot({-80, 0, -80});
    ASSERT_TRUE(pool->shoot({0, 20, 0}, {20, 0, -40}));
    MissileFire* bomb = flying<MissileFire>(pool);
    ASSERT_NE(bomb, nullptr);
    ASSERT_TRUE(h().stepUntil([&] { return bomb->hasOnGround; }, 3.0));
    // Starts just after a multiple of 30 frames. Twelve frames in the patch then end at about
    // frame 13 of the cycle, before the next settlement, and the 30 frames that follow cross
    // exactly one, hence one hit.
    ASSERT_TRUE(h().stepUntil([&] { return Time::frameCount() % 30 == 1; }, 1.0));
    placeRobot({20, 0, -38});
    stepFrames(12);
    placeRobot({-80, 0, -80});
    // Nothing is charged yet, although the robot has been in the fire and left it again.
    EXPECT_TRUE(hits.empty());
    stepFrames(30);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_GT(hits[0].damage, 0.0f);
}

// ---- push blast and summons

TEST_F(BossTest, APushBlastHurtsAndPushesOnceEvenWhenItMeetsTheRobotTwice) {
    BossMissileControl* pool = poolOf(spawnBoss("BossFire", 188), 2);
    ASSERT_NE(pool, nullptr);
    placeRobot({0, 0, 0});
    // The blast comes down from z = 40 through the robot at the origin and is still flying when
    // the robot is set in front of it a second time.
    ASSERT_TRUE(pool->shoot({0, 10, 40}, Vector3::zero));
    ASSERT_TRUE(h().stepUntil([&] { return !hits.empty(); }, 2.0));
    EXPECT_FLOAT_EQ(hits[0].damage, pool->weaponDamage);
    EXPECT_EQ(hits[0].type, 2);
    EXPECT_EQ(pushBacks, 1);
    placeRobot({0, 0, -40});  // in its path again
    stepSeconds(2.0);
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_EQ(pushBacks, 1);
    // The hit does not end the blast; within these two seconds it runs out and goes back to the
    // pool.
    EXPECT_EQ(pool->usedCount(), 0);
}

TEST_F(BossTest, ASummonCallsARobotOnWalkableGroundAndIsFreeAgainAtOnce) {
    BossControl* eng = spawnBoss("BossEngineer", 186);
    BossMissileControl* pool = poolOf(eng, 2);
    ASSERT_NE(pool, nullptr);
    const int free = pool->freeCount();
    // The bay sits low inside the wall block: the call-in comes down beside it.
    pool->transform().setPosition({60, 1, -60});
    // The integer overload passes on the id of the robot to call. No projectile is taken, so the
    // free count stays the same and the used count stays at zero.
    ASSERT_TRUE(pool->shoot(29));
    EXPECT_EQ(pool->freeCount(), free);
    EXPECT_EQ(pool->usedCount(), 0);
    ASSERT_EQ(summons.size(), 1u);
    EXPECT_EQ(summons[0].aiID, 29);
    EXPECT_GT(std::abs(summons[0].at.x - 60.0f), 2.0f);  // off the block
    EXPECT_NEAR(summons[0].at.y, 0.0f, 0.5f);
}

// ---- pools

TEST_F(BossTest, APoolOfOneSkipsShotsWhileItsProjectileFliesAndIgnoresAReturnOfAFreeOne) {
    GameObject* go = GameObject::create("Pool");
    GameObject* shot = GameObject::create("Shot");
    // The shot has to hang under the pool with its body, collider and missile in place before
    // init(), which makes it the pool's single projectile.
    shot->transform().setParent(&go->transform(), false);
    shot->setLayer(LayerMask::nameToLayer("AIMissile"));
    shot->addComponent<Rigidbody>()->setUseGravity(false);
    shot->addComponent<SphereCollider>()->setIsTrigger(true);
    NormalMissile* m = shot->addComponent<NormalMissile>();
    auto* pool = go->addComponent<BossMissileControl>();
    pool->speed = 10;
    pool->attackDistance = 100;
    pool->init();
    ASSERT_EQ(pool->freeCount(), 1);
    EXPECT_TRUE(pool->shoot({0, 50, 0}, {0, 50, 10}));
    // With the one projectile in the air the shot is refused; the pool does not grow.
    EXPECT_FALSE(pool->shoot({0, 50, 0}, {0, 50, 10}));
    pool->recycle(m);
    // The second return must not list the missile twice: two free entries for one object would let
    // two shots share it.
    pool->recycle(m);
    EXPECT_EQ(pool->freeCount(), 1);
    EXPECT_EQ(pool->usedCount(), 0);
    // Taken back where they fly, they still start at the muzzle next time.
    EXPECT_TRUE(pool->shoot({0, 50, 0}, {0, 50, 10}));
    stepFrames(10);
    pool->recycleAll();
    EXPECT_FALSE(shot->activeSelf());
    // A recalled projectile is switched off and parked under the shared container, no longer under
    // its pool.
    EXPECT_EQ(shot->transform().parent(), WeaponRecycleAll::container());
    EXPECT_TRUE(pool->shoot({5, 50, 0}, {5, 50, 10}));
    // The muzzle has moved 5 units to the side, so a shot that resumed from the place of its
    // recall would miss the tolerance of 2.01.
    EXPECT_LE(Vector3::Distance(shot->transform().position(), {5, 50, 0}), 2.01f);

    // A pool without projectiles, on which init() is not called, refuses the shot instead of
    // failing.
    GameObject* bare = GameObject::create("Bare");
    auto* empty = bare->addComponent<BossMissileControl>();
    EXPECT_FALSE(empty->shoot({0, 0, 0}, {0, 0, 10}));
}
