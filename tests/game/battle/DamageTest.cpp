// Damage by type and armour: the player's robot (a breaking shield passes on the rest of the
// hit; it takes the AI side's shots, a bullet with a jolt that it keeps) and the AI robots (a
// breaking shield swallows the rest); the tally of what took the robot's health, by source, on its
// result line, named where each kind of hit enters.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/RobotControl.h"
#include "battle_driver/GameController.h"
#include "battle_kit/Damage.h"
#include "battle_kit/DamageTally.h"
#include "battle_kit/LightLaserEmitter.h"
#include "battle_kit/Projectile.h"
#include "battle_ui/UIPlay.h"
#include "battle_ui/UIJoyStick.h"
#include "core/Template.h"
#include "enemies/AIControl.h"
#include "enemies/BossControl.h"
#include "enemies/BossMissile.h"
#include "enemies/BossWeaponEmitter.h"
#include "physics/Collider.h"

using namespace hv;

TEST(Damage, SplitByTypeAndArmour) {
    DamageSplit t1 = splitDamage(20.0f, 1, 20.0f);
    EXPECT_TRUE(t1.valid);
    EXPECT_FLOAT_EQ(t1.shield, 16.0f);
    EXPECT_FLOAT_EQ(t1.blood, 16.0f);
    DamageSplit t2 = splitDamage(20.0f, 2, 20.0f);
    EXPECT_FLOAT_EQ(t2.shield, 20.0f);
    EXPECT_FLOAT_EQ(t2.blood, 12.8f);
    EXPECT_FALSE(splitDamage(20.0f, 3, 0.0f).valid);
}

TEST_F(BattleTest, RobotDamageByTypeArmourAndShield) {
    startLevel(2);
    RobotControl& r = robot();
    r.bloodBase = 20.0f;
    struct Case {
        float shield, blood, damage;
        int type;
        float shieldAfter, bloodAfter;
    } cases[] = {
        {10, 100, 20, 1, 0, 94},     // shield part 16 breaks it; (16 - 10) x 1.25 x 0.8 = 6 to blood
        {0, 100, 20, 2, 0, 87.2f},   // no shield: blood loses 0.8 x 0.8 x 20
        {16, 100, 20, 1, 0, 100},    // exactly empties the shield, blood untouched
        {50, 100, 20, 1, 34, 100},   // the shield absorbs type 1 at 0.8
        {50, 100, 20, 3, 50, 100},   // an unknown type does nothing
    };
    for (const Case& c : cases) {
        r.currentShieldNum = c.shield;
        r.currentBloodNum = c.blood;
        r.countDamage(c.damage, c.type);
        EXPECT_NEAR(r.currentShieldNum, c.shieldAfter, 1e-3) << c.shield << " " << c.damage << " " << c.type;
        EXPECT_NEAR(r.currentBloodNum, c.bloodAfter, 1e-3) << c.shield << " " << c.damage << " " << c.type;
    }
    EXPECT_FALSE(r.hasDeath);
    r.currentShieldNum = 0;
    r.currentBloodNum = 5;
    r.countDamage(20, 1);
    EXPECT_TRUE(r.hasDeath);
    EXPECT_EQ(r.currentBloodNum, 0.0f);
    r.countDamage(20, 1);  // hits after death leave it at 0
    EXPECT_EQ(r.currentBloodNum, 0.0f);
}

TEST_F(BattleTest, TheRobotTakesTheAISidesShotsABulletWithAJolt) {
    startLevel(2);
    RobotControl& r = robot();
    r.bloodBase = 0.0f;
    struct Case {
        const char* layer;
        float loss;
        bool jolt;
    } cases[] = {
        {"AIBullet", 80, true}, {"AILaser", 4, false}, {"AIMissile", 80, false},  // type 2: 0.8 of it in health
        {"PlayerBullet", 0, false}, {"PlayerLaser", 0, false}, {"PlayerMissile", 0, false},
    };
    for (const Case& c : cases) {
        GameObject* shot = GameObject::create("Shot");
        shot->setLayer(LayerMask::nameToLayer(c.layer));
        auto* p = shot->addComponent<Projectile>();
        p->weaponDamage = 100.0f;
        p->weaponDamageType = 2;
        r.currentShieldNum = 0.0f;
        r.currentBloodNum = 1000.0f;
        const Vector3 before = r.transform().position();
        r.onTriggerEnter(*shot->addComponent<BoxCollider>());
        EXPECT_NEAR(r.currentBloodNum, 1000.0f - c.loss, 1e-3f) << c.layer;
        EXPECT_EQ(Vector3::Distance(r.transform().position(), before) > 0.1f, c.jolt) << c.layer;
        r.transform().setPosition(before);
        destroy(shot);
    }
}

namespace {
// An AI bullet of no damage flying along `forward`: its trigger, for the robot's contact handler.
Collider* bulletFlying(Vector3 forward) {
    GameObject* shot = GameObject::create("Shot");
    shot->setLayer(LayerMask::nameToLayer("AIBullet"));
    shot->transform().setForward(forward);
    shot->addComponent<Projectile>();
    auto* hull = shot->addComponent<BoxCollider>();
    hull->setIsTrigger(true);
    return hull;
}
}  // namespace

// Each bullet shoves the robot 0.2 along its flight (and a small shake); the robot keeps where
// the hits put it.
TEST_F(BattleTest, TheRobotKeepsTheShoveOfTheBullets) {
    startHeldLevel(2);
    stepSeconds(5.0);  // down from the spawn height and standing
    RobotControl& r = robot();
    Collider* hull = bulletFlying(Vector3::right);
    const Vector3 before = r.transform().position();
    for (int i = 0; i < 10; ++i) {
        r.onTriggerEnter(*hull);
        stepSeconds(0.1);
    }
    stepSeconds(2.0);
    const Vector3 moved = r.transform().position() - before;
    EXPECT_NEAR(moved.x, 2.0f, 0.5f);
    EXPECT_NEAR(moved.z, 0.0f, 0.5f);
}

TEST_F(BattleTest, TheShoveStopsAtAWall) {
    startHeldLevel(2);
    stepSeconds(5.0);
    RobotControl& r = robot();
    // Against the arena's east wall (inner face at x = 100), fired at from the west: teleported
    // into the wall, the solver pushed the robot out of the arena's far side.
    const float radius = r.thisCollider ? r.thisCollider->radius() : 1.5f;
    r.transform().setPosition({100.0f - radius - 0.05f, r.transform().position().y, -80.0f});
    stepSeconds(0.5);
    Collider* hull = bulletFlying(Vector3::right);
    for (int i = 0; i < 10; ++i) {  // a burst of several guns: eight hits a frame
        for (int k = 0; k < 8; ++k) r.onTriggerEnter(*hull);
        stepFrames(1);
    }
    stepSeconds(1.0);
    EXPECT_LT(r.transform().position().x, 100.0f);
    EXPECT_GT(r.transform().position().y, -1.0f);
}

TEST_F(BattleTest, AIDamageShieldSwallowsTheBreakingHit) {
    startLevel(2);
    AIControl* ai = driver().aiCtrl.front().get();
    ASSERT_NE(ai, nullptr);
    ai->m_ai->bloodBase = 20;
    struct Case {
        float shield, blood, damage;
        int type;
        float shieldAfter, bloodAfter;
        bool dead;
    } cases[] = {
        {30, 100, 50, 1, 0, 100, false},   // shield part 40 > 30: shield gone, health untouched
        {0, 100, 50, 1, 0, 60, false},     // 0.8 x 50
        {0, 100, 50, 2, 0, 68, false},     // 0.8 x 0.8 x 50
        {0, 100, 50, 3, 0, 100, false},    // unknown type
        {0, 40, 50, 1, 0, 0, false},       // exactly the health left: 0 and still standing
        {0, 0.5f, 1, 1, 0, 0, true},       // any more kills
    };
    for (const Case& c : cases) {
        ai->currentShieldNum = c.shield;
        ai->currentBloodNum = c.blood;
        ai->countDamage(c.damage, c.type);
        EXPECT_NEAR(ai->currentShieldNum, c.shieldAfter, 1e-3);
        EXPECT_NEAR(ai->currentBloodNum, c.bloodAfter, 1e-3);
        EXPECT_EQ(ai->hasDeath, c.dead);
    }
}

TEST_F(BattleTest, ARobotOnAWallTopStandsAndWalksOn) {
    startHeldLevel(2);  // no shots knock it off
    stepSeconds(1.0);
    RobotControl& r = robot();
    r.transform().setPosition({0, 7, -5});  // over the cover block (layer Wall, top at 6)
    r.myRigidbody->setVelocity(Vector3::zero);
    stepSeconds(2.0);
    EXPECT_TRUE(r.isOnGround);
    EXPECT_NEAR(r.transform().position().y, 6.0f, 0.5f);
    UIPlay::instance()->stick()->joyStickPosY = 1.0f;  // the stick held forward
    stepFrames(10);
    EXPECT_GT(r.myRigidbody->velocity().magnitude(), 1.0f);
}

TEST_F(BattleTest, TheResultSaysWhatTookTheRobotsHealth) {
    startLevel(2);
    play();
    RobotControl& r = robot();
    r.bloodBase = 0.0f;
    r.currentBloodNum = r.maxBloodNum = 1000.0f;
    DamageTally::reset();
    // The AI side's shots by their kind; what the shield takes counts for nothing.
    for (const char* layer : {"AIBullet", "AILaser", "AIMissile", "AIBullet"}) {
        GameObject* shot = GameObject::create("Shot");
        shot->setLayer(LayerMask::nameToLayer(layer));
        auto* p = shot->addComponent<Projectile>();
        p->weaponDamage = 100.0f;
        p->weaponDamageType = 2;
        r.currentShieldNum = std::string(layer) == "AIBullet" && DamageTally::taken()[DamageTally::Gun] > 0.0f ? 500.0f : 0.0f;
        r.onTriggerEnter(*shot->addComponent<BoxCollider>());
        destroy(shot);
    }
    EXPECT_EQ(DamageTally::shares(DamageTally::taken()), "gun:0.49,missile:0.49,laser:0.02");
    r.currentShieldNum = 0.0f;
    {
        DamageTally::By carpet(DamageTally::boss(BossAttackType::CarpetMissile));
        r.countDamage(195.0f, 2);  // 156 of health
    }
    r.countDamage(25.0f, 2);  // 20 by a hit nobody named
    EXPECT_EQ(DamageTally::shares(DamageTally::taken()), "boss-carpet:0.46,gun:0.24,missile:0.24,other:0.06,laser:0.01");
    // Lava burns through an empty shield until the robot falls; the line says so.
    DamageTally::reset();
    r.currentShieldNum = 0.0f;
    r.currentBloodNum = 20.0f;
    r.enterGroundLava();
    ASSERT_TRUE(h().stepUntil([&] { return driver().isSetComplete; }, 30.0));
    EXPECT_EQ(GameController::lastResult.reason, "robot-destroyed");
    EXPECT_TRUE(h().log().contains("reason=robot-destroyed")) << h().log().text();
    EXPECT_TRUE(h().log().contains(" damage=lava:1.00")) << h().log().text();
}

// The tally names a hit where it enters: a boss projectile by its kind, an enemy's beam as a laser.
TEST_F(BattleTest, TheTallyNamesABossProjectileAndAnEnemyBeamWhereTheyHit) {
    startLevel(2);
    play();
    RobotControl& r = robot();
    r.bloodBase = 0.0f;
    r.currentBloodNum = r.maxBloodNum = 1e6f;
    ASSERT_TRUE(h().stepUntil([&] { return r.isOnGround; }, 3.0));
    const Vector3 body = r.transform().position() + Vector3(0, 5, 0);
    DamageTally::reset();

    GameObject* beamer = instantiate(TemplateRef("weapons/LaserEmitter"));  // an enemy's, above the robot
    beamer->transform().setPosition(body + Vector3(0, 30, 0));
    beamer->transform().lookAt(body);
    auto* laser = beamer->getComponent<LightLaserEmitter>();
    laser->weaponID = 41;
    laser->isAI = true;
    laser->setLayerMask(NPCType::AINPC);
    laser->init();
    laser->laserCtrl->weaponDamage = 500.0f;
    laser->laserCtrl->speed = 5000.0f;
    laser->laserCtrl->init();
    laser->timeAlive = laser->energyTime = 60.0f;
    r.currentShieldNum = 0.0f;
    laser->changeState(WeaponState::EMITTING);
    stepSeconds(1.0);
    beamer->setActive(false);
    stepFrames(2);
    EXPECT_EQ(DamageTally::shares(DamageTally::taken()), "laser:1.00");

    GameObject* tank = instantiate(TemplateRef("enemies/BossTank"));  // lends its straight shots
    auto* boss = tank->getComponent<BossControl>();
    boss->m_aiID = 185;
    boss->originPosition = {0, -200, 0};
    boss->init();
    boss->setEnabled(false);
    BossMissileControl* pool = boss->weaponEmitterOne->bossWeaponControl.get();
    ASSERT_NE(pool, nullptr);
    const float before = DamageTally::taken()[DamageTally::boss(pool->bossAttackType)];
    r.currentShieldNum = 0.0f;
    ASSERT_TRUE(pool->shoot(body + Vector3(0, 0, 30), body));
    ASSERT_TRUE(h().stepUntil([&] { return pool->usedCount() == 0; }, 3.0));
    EXPECT_GT(DamageTally::taken()[DamageTally::boss(pool->bossAttackType)], before);
    EXPECT_EQ(DamageTally::taken()[DamageTally::Other], 0.0f) << DamageTally::shares(DamageTally::taken());
    DamageTally::reset();
}
