// The boss: which mount fires when (alignment, mount two's reloads filled by mount one), the
// tank's sight and home radius and its third mount, the kinds' headings, its damage rule, the
// shots it takes and its shield, and the staged death that reports the win once.
#include <gtest/gtest.h>

#include <utility>

#include "BossFixture.h"
#include "battle_kit/Projectile.h"
#include "core/GameObject.h"
#include "enemies/BossControl.h"
#include "enemies/BossWeaponEmitter.h"
#include "enemies/WheelControl.h"
#include "foundation/scene/SenceControl.h"
#include "physics/Collider.h"

using namespace hv;

namespace {
WeaponState stateOf(const Ref<BossWeaponEmitter>& m) { return m->currentWeaponState; }
}  // namespace

// Both mounts start READY, and the test follows one full cycle: mount two fires while the boss
// stands, mount one fires while mount two reloads and the boss moves, then mount two takes over
// again. The mounts change state by themselves as their magazines and cooldowns run out, so the
// test waits on states instead of counting frames.
TEST_F(BossTest, TheBossFiresMountTwoWhenAlignedAndFillsItsReloadWithMountOne) {
    BossControl* b = spawnBoss("BossFire", 188);  // mount one fire bombs, mount two push blasts
    ASSERT_NE(b, nullptr) << h().log().text();
    EXPECT_EQ(b->currentAttackState, AIAttackState::ReadyAttack);
    ASSERT_TRUE(h().stepUntil([&] { return b->currentAttackState == AIAttackState::Attacking; }, 3.0));
    // The mounts are read one frame after the boss turns to Attacking, so that a frame step taken
    // in that state has passed.
    stepFrames(1);
    EXPECT_EQ(stateOf(b->weaponEmitterTwo), WeaponState::EMITTING);
    EXPECT_EQ(stateOf(b->weaponEmitterOne), WeaponState::READY);
    EXPECT_EQ(b->currentMoveState, AIMoveState::Stand);
    // The 8 s must cover the warm-up and every shot of the magazine. A slower weapon row would
    // fail here and not in the checks below.
    ASSERT_TRUE(h().stepUntil([&] { return stateOf(b->weaponEmitterTwo) == WeaponState::RELOAD; }, 8.0));
    stepFrames(2);
    EXPECT_EQ(stateOf(b->weaponEmitterOne), WeaponState::EMITTING);
    EXPECT_EQ(b->currentMoveState, AIMoveState::Pathing);  // it moves while mount two reloads
    // The cooldown is drawn at random around the row's value, so this waits for the state under a
    // wide limit.
    ASSERT_TRUE(h().stepUntil([&] { return stateOf(b->weaponEmitterTwo) != WeaponState::RELOAD; }, 15.0));
    stepFrames(2);
    EXPECT_EQ(stateOf(b->weaponEmitterTwo), WeaponState::EMITTING);
    EXPECT_NE(stateOf(b->weaponEmitterOne), WeaponState::EMITTING);  // cut off (or reloading itself)
    EXPECT_EQ(b->currentMoveState, AIMoveState::Stand);
}

// Mount one is switched to EMITTING by hand, because with both mounts loaded the boss fires mount
// two and leaves mount one READY.
TEST_F(BossTest, LosingTheAlignmentStopsMountOneAtOnceButMountTwoFinishesItsMagazine) {
    BossControl* b = spawnBoss("BossFire", 188);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(h().stepUntil([&] { return b->currentAttackState == AIAttackState::Attacking; }, 3.0));
    stepFrames(1);
    // Mount one firing, mount two still emitting: the player steps far to the side.
    b->weaponEmitterOne->changeWeaponState(WeaponState::EMITTING);
    // The boss stands at (0, 0, 40) turned 180 degrees, so it looks along -z. From there (80, 0,
    // 40) lies exactly to its side, 90 degrees off its heading.
    placeRobot({80, 0, 40});
    stepFrames(1);
    EXPECT_EQ(b->currentAttackState, AIAttackState::ReadyAttack);
    EXPECT_EQ(stateOf(b->weaponEmitterOne), WeaponState::READY);
    EXPECT_EQ(stateOf(b->weaponEmitterTwo), WeaponState::EMITTING);
    // Read before the wait, because the count is down to 0 once the mount reloads. A value above 0
    // shows that mount two still had shots to fire when the alignment was lost.
    int left = b->weaponEmitterTwo->currentMagazineCount;
    ASSERT_TRUE(h().stepUntil([&] { return stateOf(b->weaponEmitterTwo) == WeaponState::RELOAD; }, 8.0));
    EXPECT_GT(left, 0);
}

TEST_F(BossTest, WithBothMountsReloadingNothingFiresUntilOneIsReady) {
    BossControl* b = spawnBoss("BossFire", 188);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(h().stepUntil([&] { return b->currentAttackState == AIAttackState::Attacking; }, 3.0));
    // Both reloads are set up by hand with known cooldowns. The fields are written after the state
    // change, so that they replace anything entering RELOAD may have put there.
    for (const Ref<BossWeaponEmitter>* m : {&b->weaponEmitterOne, &b->weaponEmitterTwo}) {
        (*m)->changeWeaponState(WeaponState::RELOAD);
        (*m)->currentMagazineCount = 0;
        (*m)->timeFlag = 0.0f;
        (*m)->cdTime = 3;
    }
    b->weaponEmitterOne->cdTime = 2;  // mount one comes back first
    // 1.9 s is 95 frames of 0.02 s, just short of mount one's 2 s. The next 0.2 s brings the clock
    // to 2.1 s, past mount one's cooldown but well inside mount two's 3 s.
    stepSeconds(1.9);
    EXPECT_EQ(stateOf(b->weaponEmitterOne), WeaponState::RELOAD);
    EXPECT_EQ(stateOf(b->weaponEmitterTwo), WeaponState::RELOAD);
    EXPECT_EQ(b->weaponEmitterOne->currentMagazineCount, 0);
    EXPECT_EQ(b->weaponEmitterTwo->currentMagazineCount, 0);
    stepSeconds(0.2);  // mount one is READY, and fills mount two's reload
    stepFrames(2);
    EXPECT_EQ(stateOf(b->weaponEmitterOne), WeaponState::EMITTING);
    EXPECT_EQ(stateOf(b->weaponEmitterTwo), WeaponState::RELOAD);
}

// Home is the spawn point, z = 40, and every place in this test lies on the z axis, so each
// distance is a plain difference of z values.
TEST_F(BossTest, TheTankFightsWhileItSeesThePlayerAndDrivesHomeFiringItsThirdMountWhenItStrays) {
    BossControl* b = spawnBoss("BossTank", 185, {0, 0, 40});
    ASSERT_NE(b, nullptr);
    placeRobot({0, 0, -20});  // 60 away, in sight
    ASSERT_TRUE(h().stepUntil([&] { return b->currentAttackState == AIAttackState::Attacking; }, 4.0));
    EXPECT_EQ(b->currentMoveState, AIMoveState::Stand);
    EXPECT_EQ(b->tankLayerType, BossControl::TankLayerType::FindPlayer);
    // Out of sight (beyond 90): it drives; pushed 51 from home it heads home and fires mount three.
    placeRobot({0, 0, -80});
    // At z = -80 the player is 120 from the tank. The wait leaves up to a second for the change,
    // so it need not come on the very next frame.
    ASSERT_TRUE(h().stepUntil([&] { return b->currentMoveState == AIMoveState::Pathing; }, 1.0));
    EXPECT_EQ(b->currentAttackState, AIAttackState::CannotAttack);
    // From z = -11 the player at z = -80 is 69 away, which is less than 90, yet the tank is
    // expected to turn home. Having strayed counts for more here than seeing the player.
    b->transform().setPosition({0, 0, -11});
    stepFrames(2);
    EXPECT_EQ(b->tankLayerType, BossControl::TankLayerType::BackHome);
    EXPECT_EQ(b->aimPosition, b->originPosition);
    EXPECT_EQ(stateOf(b->weaponEmitterLock), WeaponState::EMITTING);
    // Home again it keeps heading home until it sees the player.
    b->transform().setPosition({0, 0, 40});
    placeRobot({0, 0, -80});
    // The player is 120 away again. Twenty frames, 0.4 s, show that reaching home does not by
    // itself end BackHome.
    stepFrames(20);
    EXPECT_EQ(b->tankLayerType, BossControl::TankLayerType::BackHome);
    // This is 50 from home, well within sight, so the tank should go back to FindPlayer.
    placeRobot({0, 0, -10});
    ASSERT_TRUE(h().stepUntil([&] { return b->tankLayerType == BossControl::TankLayerType::FindPlayer; }, 1.0));
    // Mount three is checked a frame after the change, when the boss has taken a step in its new
    // state.
    stepFrames(1);
    EXPECT_NE(stateOf(b->weaponEmitterLock), WeaponState::EMITTING);
}

TEST_F(BossTest, EachKindHeadsWhereItShould) {
    // The fire boss 30 from the player aims 20 behind itself.
    BossControl* fire = spawnBoss("BossFire", 188, {0, 0, -10});
    ASSERT_NE(fire, nullptr);
    // The boss is disabled while its inputs are written, so that no frame step of its own
    // overwrites them. The distance of 30 agrees with the positions used, z = -10 and z = -40.
    fire->setEnabled(false);
    fire->distanceToPlayer = 30;
    placeRobot({0, 0, -40});
    fire->setEnabled(true);
    stepFrames(1);
    // The boss looks along -z, so 20 behind it is z = -10 + 20 = 10. The tolerance leaves room for
    // a little movement within the frame.
    EXPECT_NEAR(fire->aimPosition.z, 10.0f, 0.2f);
    // Removed at once, so that the fire boss is gone before the engineer spawns.
    destroyImmediate(&fire->gameObject());

    // The engineer 4.9 from its route point moves on to the next; after the last comes point 0.
    BossControl* eng = spawnBoss("BossEngineer", 186);
    ASSERT_NE(eng, nullptr);
    eng->setEnabled(false);
    eng->changeMoveState(AIMoveState::Pathing);
    eng->weaponEmitterTwo->currentWeaponState = WeaponState::RELOAD;  // keeps it on the move
    // With the mount disabled its cooldown does not run, so the RELOAD written above holds and the
    // boss has no loaded mount two to stop for.
    eng->weaponEmitterTwo->setEnabled(false);
    std::vector<Vector3> pts = eng->patrolPoints();
    ASSERT_EQ(pts.size(), 6u);
    // With six points the indices run from 0 to 5, so this starts the engineer on the last one and
    // makes the next step wrap round to 0. The index and the aim are set together so that they
    // name the same point.
    eng->currentTrunIndex = 5;
    eng->aimPosition = pts[5];
    eng->transform().setPosition(pts[5] + Vector3(4.9f, 0, 0));
    eng->setEnabled(true);
    stepFrames(1);
    EXPECT_EQ(eng->currentTrunIndex, 0);
    EXPECT_EQ(eng->aimPosition, pts[0]);
    destroyImmediate(&eng->gameObject());

    // The ship cruises at 30 whatever the height of its points.
    BossControl* ship = spawnBoss("BossShip", 187);
    ASSERT_NE(ship, nullptr);
    // The boss was asked to spawn at (0, 0, 40), height 0, so the 30 comes from its own set-up and
    // not from the caller.
    EXPECT_FLOAT_EQ(ship->transform().position().y, 30.0f);
    ship->changeMoveState(AIMoveState::Pathing);
    ship->weaponEmitterTwo->currentWeaponState = WeaponState::RELOAD;
    ship->weaponEmitterTwo->setEnabled(false);
    // Four seconds outlast the two-second start delay covered by the next test, so the height is
    // also checked after the ship could have flown for a while.
    stepSeconds(4);
    EXPECT_NEAR(ship->transform().position().y, 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(ship->aimPosition.y, 30.0f);
}

TEST_F(BossTest, ABossThatStoodStartsMovingTwoSecondsAfterItEntersPathing) {
    BossControl* ship = spawnBoss("BossShip", 187);
    ASSERT_NE(ship, nullptr);
    // Disabled while still READY: a loaded mount two keeps the boss standing for the five frames
    // below.
    ship->weaponEmitterTwo->setEnabled(false);
    stepFrames(5);  // standing clears its renewal clock
    // The state is written straight to the field. As the mount is disabled it stays in RELOAD, and
    // the boss changes from Stand to Pathing on its own.
    ship->weaponEmitterTwo->currentWeaponState = WeaponState::RELOAD;
    Vector3 start = ship->transform().position();
    // 1.8 s falls short of the two-second delay and the further 0.4 s takes it to 2.2 s. The exact
    // comparison with the start also rules out any slow creep during the delay.
    stepSeconds(1.8);
    EXPECT_EQ(ship->currentMoveState, AIMoveState::Pathing);
    EXPECT_EQ(ship->transform().position(), start);
    stepSeconds(0.4);
    EXPECT_NE(ship->transform().position(), start);
}

TEST_F(BossTest, ABossWithoutRoutePointsStandsStill) {
    // The route is emptied before the spawn, so the boss finds no points either in its set-up or
    // later.
    SenceControl::Instance()->bossShipPoints.clear();
    BossControl* ship = spawnBoss("BossShip", 187);
    ASSERT_NE(ship, nullptr);
    ship->weaponEmitterTwo->setEnabled(false);
    ship->weaponEmitterTwo->currentWeaponState = WeaponState::RELOAD;
    Vector3 start = ship->transform().position();
    // Five seconds is far longer than the start delay, so standing still here comes from the
    // missing route. The state is still Pathing: the boss wants to move but has nowhere to go.
    stepSeconds(5);
    EXPECT_EQ(ship->currentMoveState, AIMoveState::Pathing);
    EXPECT_EQ(ship->transform().position(), start);
}

TEST_F(BossTest, TheBossShieldTakesHitsFirstThenItsHealth) {
    BossControl* b = spawnBoss("BossTank", 185);
    ASSERT_NE(b, nullptr);
    // The test calls countDamage itself, so the boss needs no frame step, and its shield cannot
    // regrow between the rows.
    b->setEnabled(false);
    // Each row gives the shield, health and hit before, then the values expected after. With no
    // shield a type 1 hit of 100 takes 99, so 1000 becomes 901, and a type 2 hit takes 79.2,
    // leaving 920.8. Health that drops to exactly 0 leaves the boss alive.
    struct Case {
        float shield, blood, damage;
        int type;
        float shieldAfter, bloodAfter;
        bool dead;
    } cases[] = {
        {50, 1000, 100, 1, 0, 1000, false},     // the rest of a hit that breaks the shield is lost
        {0, 1000, 100, 1, 0, 901, false},       // type 1: 0.99 of it reaches health
        {0, 1000, 100, 2, 0, 920.8f, false},    // type 2: 0.792
        {80, 1000, 100, 1, 0, 1000, false},     // exactly the shield
        {0, 0.99f * 100.0f, 100, 1, 0, 0, false},  // exactly the health: still alive
        {500, 1000, 100, 3, 500, 1000, false},  // an unknown type is ignored
        {0, 0, 100, 1, 0, 0, true},             // the next hit kills
    };
    // The loop resets shield and health for each row but not hasDeath, so the killing row has to
    // stay last.
    for (const Case& c : cases) {
        b->currentShieldNum = c.shield;
        b->currentBloodNum = c.blood;
        b->countDamage(c.damage, c.type);
        EXPECT_NEAR(b->currentShieldNum, c.shieldAfter, 1e-3f) << c.shield << " " << c.blood << " " << c.type;
        EXPECT_NEAR(b->currentBloodNum, c.bloodAfter, 1e-3f) << c.shield << " " << c.blood << " " << c.type;
        EXPECT_EQ(b->hasDeath, c.dead);
    }
}

// The handler is called directly with a collider of the given layer, and no frame is stepped, so
// physics cannot report the same overlap a second time.
TEST_F(BossTest, TheBossTakesThePlayersShotsOnlyABeamsBodyAtFivePercent) {
    BossControl* b = spawnBoss("BossTank", 185);
    ASSERT_NE(b, nullptr);
    b->setEnabled(false);
    const std::pair<const char*, float> cases[] = {
        {"PlayerBullet", 99.0f}, {"PlayerLaser", 4.95f}, {"PlayerMissile", 99.0f},  // 0.99 of the hit reaches health
        {"AIBullet", 0.0f},      {"AILaser", 0.0f},      {"AIMissile", 0.0f},
    };
    // Each shot carries 100 of type 1 against a boss without a shield. A bullet or missile takes
    // 100 x 0.99 = 99, while a laser takes 100 x 0.05 x 0.99 = 4.95. The AI layers must take
    // nothing.
    for (const auto& [layer, loss] : cases) {
        GameObject* shot = GameObject::create("Shot");
        shot->setLayer(LayerMask::nameToLayer(layer));
        auto* p = shot->addComponent<Projectile>();
        p->weaponDamage = 100.0f;
        p->weaponDamageType = 1;
        b->currentShieldNum = 0.0f;
        b->currentBloodNum = 1000.0f;
        // The collider is added last, when the layer and the damage are already set, because the
        // handler runs as part of this very line.
        b->onTriggerEnter(*shot->addComponent<BoxCollider>());
        EXPECT_NEAR(b->currentBloodNum, 1000.0f - loss, 1e-3f) << layer;
        destroy(shot);
    }
}

TEST_F(BossTest, TheShieldRegrowsFromZero) {
    BossControl* b = spawnBoss("BossTank", 185);
    ASSERT_NE(b, nullptr);
    // The boss stays enabled, as the regrowth is part of its frame step. At 50 a second each 0.02
    // s frame adds 1, so the tolerance of 1.5 allows for about one frame more or less.
    b->shieldBackSpeed = 50;
    b->currentShieldNum = 0;
    stepSeconds(1.0);
    EXPECT_NEAR(b->currentShieldNum, 50.0f, 1.5f);
}

TEST_F(BossTest, ADyingBossExplodesInStagesFallsSilentAndReportsTheWinOnceAfterThreeSeconds) {
    BossControl* b = spawnBoss("BossTank", 185);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->explosionPoints.size(), 6u);
    stepFrames(2);
    // Mount three is set firing so that the death has a running mount to stop. All three must end
    // READY and disabled.
    b->weaponEmitterLock->changeWeaponState(WeaponState::EMITTING);
    b->currentShieldNum = 0;
    b->currentBloodNum = 1;
    // 10 x 0.99 = 9.9 is more than the 1 health left, so the boss dies inside this call and the
    // checks below need no frame step.
    b->countDamage(10, 1);
    ASSERT_TRUE(b->hasDeath);
    EXPECT_FALSE(b->isVisible);
    for (const Ref<BossWeaponEmitter>* m : {&b->weaponEmitterOne, &b->weaponEmitterTwo, &b->weaponEmitterLock}) {
        EXPECT_EQ((*m)->currentWeaponState, WeaponState::READY);
        EXPECT_FALSE((*m)->enabled());
    }
    // Explosions counted so far at times measured from the death, each sampled 0.1 s after a stage
    // is due. The first four stages play one each, half a second apart, and the fifth plays two,
    // which uses up all six points.
    const struct {
        double at;
        int played;
    } stages[] = {{0.1, 1}, {0.6, 2}, {1.1, 3}, {1.6, 4}, {2.1, 6}};
    double now = 0;
    for (const auto& s : stages) {
        // The table holds times since the death, so only the difference is stepped: 0.1 s first,
        // then 0.5 s for each later row.
        stepSeconds(s.at - now);
        now = s.at;
        EXPECT_EQ(b->indexExplosion, s.played) << "at " << s.at;
        if (s.at == 1.1) b->countDamage(500, 1);  // hits while dying change nothing
    }
    float shield = b->currentShieldNum;
    // 2.1 + 0.8 = 2.9 s, just before the end at three seconds. The boss must still be active and
    // the win not yet reported. The next 0.2 s passes that moment.
    stepSeconds(0.8);
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_EQ(b->currentShieldNum, shield);  // no frame step once dead
    EXPECT_EQ(reports, 0);
    stepSeconds(0.2);
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(b->indexExplosion, 6);
}

TEST_F(BossTest, TankWheelsSpinFasterOnTheOutsideOfACurve) {
    BossControl* b = spawnBoss("BossTank", 185);
    ASSERT_NE(b, nullptr);
    WheelControl& w = *b->leftWheelControl;
    EXPECT_EQ(w.wheels.size(), 4u);
    EXPECT_EQ(w.turnSpeed, 0.0f);
    // The expected speeds lie on a line through 300 with 5/3 per degree, kept between 0 and 600:
    // 300 + 90 x 5/3 = 450. An angle of 250 would give about 717 and is held at 600, and -250
    // would give about -117 and is held at 0. For the left wheels a positive angle means faster.
    for (auto [angle, speed] : {std::pair{90.f, 450.f}, {-90.f, 150.f}, {250.f, 600.f}, {-250.f, 0.f}, {0.f, 300.f}}) {
        w.setTurnSpeed(angle);
        EXPECT_FLOAT_EQ(w.turnSpeed, speed) << angle;
    }
}
