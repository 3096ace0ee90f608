// Damage by type and armour: the player's robot (a breaking shield passes on the rest of the
// hit; it takes the AI side's shots, a bullet with a jolt that it keeps) and the AI robots (a breaking shield
// swallows the rest).
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/RobotControl.h"
#include "battle_driver/GameController.h"
#include "battle_kit/Damage.h"
#include "battle_kit/Projectile.h"
#include "battle_ui/UIPlay.h"
#include "battle_ui/UIJoyStick.h"
#include "enemies/AIControl.h"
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

// Each bullet shoves the robot 0.2 along its flight (and a small shake); the robot keeps where
// the hits put it.
TEST_F(BattleTest, TheRobotKeepsTheShoveOfTheBullets) {
    startHeldLevel(2);
    stepSeconds(5.0);  // down from the spawn height and standing
    RobotControl& r = robot();
    GameObject* shot = GameObject::create("Shot");
    shot->setLayer(LayerMask::nameToLayer("AIBullet"));
    shot->transform().setForward(Vector3::right);
    shot->addComponent<Projectile>();  // no damage
    auto* hull = shot->addComponent<BoxCollider>();
    hull->setIsTrigger(true);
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
    r.transform().setPosition({0, 7, -30});  // over the cover block (layer Wall, top at 6)
    r.myRigidbody->setVelocity(Vector3::zero);
    stepSeconds(2.0);
    EXPECT_TRUE(r.isOnGround);
    EXPECT_NEAR(r.transform().position().y, 6.0f, 0.5f);
    UIPlay::instance()->stick()->joyStickPosY = 1.0f;  // the stick held forward
    stepFrames(10);
    EXPECT_GT(r.myRigidbody->velocity().magnitude(), 1.0f);
}
