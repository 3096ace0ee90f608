// Operations of the driver, the lock-on service, the robot and the follow camera that nothing in
// the battle calls: what each does when it is called.
#include <gtest/gtest.h>

#include <vector>

#include "BattleFixture.h"
#include "battle/LockAimDetect.h"
#include "battle/RobotControl.h"
#include "battle/SmoothFollowPlayer.h"
#include "battle_driver/GameController.h"
#include "core/GameObject.h"
#include "enemies/AIControl.h"
#include "enemies/BossControl.h"
#include "physics/Rigidbody.h"

using namespace hv;

// Every enemy's object goes at the end of the frame; the three lists keep their entries.
TEST_F(BattleTest, FinishGameDestroysTheEnemiesAndKeepsTheLists) {
    startLevel(2);
    play();
    GameController& d = driver();
    ASSERT_EQ(d.aiCtrl.size(), 2u);
    d.bossCreateAI.push_back(d.aiCtrl[1]);  // a summon stands in both lists
    const size_t waiting = d.waitTriggerAiCtrl.size();
    d.setFinishGame();
    EXPECT_NE(d.aiCtrl[0].get(), nullptr);  // gone only when the frame ends
    stepFrames(1);
    EXPECT_EQ(d.aiCtrl.size(), 2u);
    EXPECT_EQ(d.bossCreateAI.size(), 1u);
    EXPECT_EQ(d.waitTriggerAiCtrl.size(), waiting);
    for (const auto* list : {&d.aiCtrl, &d.waitTriggerAiCtrl, &d.bossCreateAI})
        for (const Ref<AIControl>& r : *list) EXPECT_EQ(r.get(), nullptr);
    EXPECT_EQ(errors(), "");
}

// The refill takes the first len enemies (no more than remain), then the boss; every score starts
// at 0, the gun transform stays, and the count follows the lists.
TEST_F(BattleTest, ALockResetRefillsTheFirstEnemiesWithFreshScores) {
    startLevel(2);
    LockAimDetect& lock = *LockAimDetect::Instance();
    ASSERT_EQ(lock.len, 2);
    lock.angles = {17.0f, 23.0f};
    GameObject* gun = GameObject::create("AnotherGun");
    lock.playerGunTransform = &gun->transform();
    lock.len = 1;
    lock.reset();
    ASSERT_EQ(lock.len, 1);
    EXPECT_EQ(lock.npcControl[0].get(), driver().aiCtrl[0].get());
    EXPECT_EQ(lock.aiTransform[0].get(), &driver().aiCtrl[0]->transform());
    EXPECT_EQ(lock.angles, std::vector<float>{0.0f});
    EXPECT_EQ(lock.playerGunTransform.get(), &gun->transform());
    lock.len = 5;
    lock.reset();
    EXPECT_EQ(lock.len, 2);
    EXPECT_EQ(lock.npcControl.size(), 2u);
    EXPECT_EQ(lock.angles.size(), 2u);
    stepFrames(6);  // passes over the refilled lists
    EXPECT_EQ(errors(), "");
}

TEST_F(BattleTest, ALockResetAppendsTheBossOnce) {
    startLevel(5);
    LockAimDetect& lock = *LockAimDetect::Instance();
    BossControl* boss = driver().bossControl.get();
    ASSERT_NE(boss, nullptr);
    const int before = lock.len;
    lock.reset();
    lock.reset();
    EXPECT_EQ(lock.len, before);
    ASSERT_EQ(lock.npcControl.size(), static_cast<size_t>(before));
    EXPECT_EQ(lock.npcControl.back().get(), boss);
    stepFrames(before + 2);
    EXPECT_EQ(errors(), "");
}

// The velocity is zeroed and one physics step adds the normalised direction times the mass.
TEST_F(BattleTest, ABossMissileHitPushesAlongItsDirection) {
    startLevel(2);
    play();
    stepSeconds(1.0);
    RobotControl& r = robot();
    r.setEnabled(false);  // its own physics step would steer the body
    Rigidbody* rb = r.myRigidbody.get();
    ASSERT_NE(rb, nullptr);
    rb->setVelocity({5, 0, -5});
    r.setAttackedBossMissile({3, 0, 4});
    EXPECT_EQ(rb->velocity(), Vector3::zero);
    stepFrames(1);
    const float push = r.robotMass * static_cast<float>(kFrame);
    EXPECT_NEAR(rb->velocity().x, 0.6f * push, 0.1f * push);
    EXPECT_NEAR(rb->velocity().z, 0.8f * push, 0.1f * push);
}

// setHeight takes the robot's height now as init does; Destroy lets go of the kept camera; reset,
// setPauseFollow and setContinueFollow change nothing.
TEST_F(BattleTest, TheCameraTakesTheRobotsHeightAgainAndLetsGoOfItsInstance) {
    startLevel(2);
    play();
    stepSeconds(1.0);
    SmoothFollowPlayer* cam = SmoothFollowPlayer::instance();
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(cam->cameraNormalPos.get(), nullptr);
    Transform& robotRoot = *cam->cameraNormalPos->root();
    robotRoot.setPosition(robotRoot.position() + Vector3(0, 10, 0));
    const float height = robotRoot.position().y;
    cam->setHeight();
    EXPECT_FLOAT_EQ(cam->heightY, height * 0.5f);
    EXPECT_FLOAT_EQ(cam->heightEulerX, cam->originHeightEulerX + height * 0.8f);

    const Vector3 at = cam->transform().position();
    const float t = cam->t;
    cam->reset();
    cam->setPauseFollow();
    cam->setContinueFollow();
    EXPECT_EQ(cam->transform().position(), at);
    EXPECT_EQ(cam->t, t);
    EXPECT_TRUE(cam->isActiveAndEnabled());

    SmoothFollowPlayer::Destroy();
    EXPECT_EQ(SmoothFollowPlayer::instance(), nullptr);
    EXPECT_TRUE(cam->gameObject().activeSelf());  // the camera itself stays
}
