// The machine gun's cadence, magazine and reload, the bullets' lifetimes and what they ignore.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "BattleFixture.h"
#include "battle/RobotControl.h"
#include "battle_driver/GameController.h"
#include "battle_kit/BattleTypes.h"
#include "battle_kit/GunEmitter.h"
#include "battle_kit/HitEffects.h"
#include "core/GameObject.h"
#include "enemies/AIControl.h"
#include "physics/Physics.h"

using namespace hv;

namespace {
GunEmitter* playerGun(RobotControl& r) { return dynamic_cast<GunEmitter*>(r.leftWeaponEmitter.get()); }

GunEmitter* gunOf(AIControl* ai) {
    for (Ref<WeaponEmitter>& e : ai->weaponEmitters)
        if (auto* g = dynamic_cast<GunEmitter*>(e.get())) return g;
    return nullptr;
}

// An enemy in play that carries a gun, and another one.
std::pair<AIControl*, AIControl*> gunnerAndOther(GameController& d) {
    AIControl* gunner = nullptr;
    AIControl* other = nullptr;
    for (Ref<AIControl>& r : d.aiCtrl) {
        if (!gunner && gunOf(r.get())) gunner = r.get();
        else if (!other) other = r.get();
    }
    return {gunner, other};
}

// Frames (from now) on which the gun fires, over n frames.
std::vector<int> shotFrames(GunEmitter& g, int n, const std::function<void()>& stepOnce) {
    std::vector<int> frames;
    int mag = g.currentMagazineCount;
    for (int i = 1; i <= n; ++i) {
        stepOnce();
        if (g.currentMagazineCount < mag) frames.push_back(i);
        mag = g.currentMagazineCount;
    }
    return frames;
}
}  // namespace

using WeaponTest = BattleTest;

TEST_F(WeaponTest, AGunFiresOnEveryThirdFrameAtTenShotsASecond) {
    startLevel(2);  // held: the robot does not touch its weapons
    GunEmitter* g = playerGun(robot());
    ASSERT_NE(g, nullptr);
    g->emitRate = 0.1f;
    g->timeFlag = 0.0f;
    g->changeState(WeaponState::EMITTING);
    std::vector<int> shots = shotFrames(*g, 30, [this] { stepFrames(1); });
    ASSERT_GE(shots.size(), 8u);
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_EQ(shots[i] - shots[i - 1], 3) << i;
}

TEST_F(WeaponTest, AnEmptyMagazineReloadsInHalfItsTime) {
    startLevel(2);
    GunEmitter* g = playerGun(robot());
    ASSERT_NE(g, nullptr);
    const int full = g->m_weapon->magazineSize;
    const float reload = g->m_weapon->reloadTime;  // 6 s in the table: about 3 s of frames
    g->currentMagazineCount = 2;
    g->changeState(WeaponState::EMITTING);
    stepSeconds(0.5);
    EXPECT_EQ(g->currentMagazineCount, 0);
    EXPECT_EQ(g->currentState, WeaponState::RELOAD);
    stepSeconds(reload * 0.5 - 0.7);
    EXPECT_EQ(g->currentState, WeaponState::RELOAD);
    EXPECT_GT(g->getCurrentReloadRatio(), 0.3f);
    stepSeconds(0.5);
    EXPECT_EQ(g->currentState, WeaponState::READY);
    EXPECT_EQ(g->currentMagazineCount, full);
    EXPECT_EQ(g->getCurrentReloadRatio(), 1.0f);
}

TEST_F(WeaponTest, AReloadCutShortKeepsTheEmptyMagazine) {
    startLevel(2);
    GunEmitter* g = playerGun(robot());
    g->currentMagazineCount = 0;
    g->changeState(WeaponState::RELOAD);
    g->changeState(WeaponState::READY);
    EXPECT_EQ(g->currentMagazineCount, 0);
    g->changeState(WeaponState::EMITTING);
    int before = g->bulletCtrl->usedCount();
    g->emit();
    EXPECT_EQ(g->currentState, WeaponState::RELOAD);
    EXPECT_EQ(g->bulletCtrl->usedCount(), before);
}

TEST_F(WeaponTest, AnEmptyPoolSpendsNoAmmunition) {
    startLevel(2);
    GunEmitter* g = playerGun(robot());
    BulletControl* pool = g->bulletCtrl.get();
    while (pool->takeFree()) {
    }
    int mag = g->currentMagazineCount;
    g->emit();
    EXPECT_EQ(g->currentMagazineCount, mag);
}

TEST_F(WeaponTest, AnAIGunFiresSlowerFromHalfAMagazine) {
    startLevel(2);
    AIControl* ai = gunnerAndOther(driver()).first;
    ASSERT_NE(ai, nullptr);
    GunEmitter* g = gunOf(ai);
    const WeaponStruct& row = *g->m_weapon;
    EXPECT_EQ(g->currentMagazineCount, row.magazineSize / 2);
    EXPECT_FLOAT_EQ(g->emitRate, 1.0f / (row.shootSpeed * 0.5f));
    EXPECT_FLOAT_EQ(g->reloadTime, row.reloadTime * 2.0f);
    EXPECT_LE(ai->maxAttackDistance, static_cast<float>(row.distanceAlive));
    EXPECT_EQ(g->bulletCtrl->thisBullet.front()->gameObject().layer(), BattleLayers::aiBullet());
}

TEST_F(WeaponTest, BulletsLiveForTheShorterOfTheirRangeAndFiveSeconds) {
    startLevel(2);
    BulletControl* pool = playerGun(robot())->bulletCtrl.get();
    for (float range : {100.0f, 2000.0f}) {
        pool->speed = 200;
        pool->distanceAlive = range;
        pool->init();
        Vector3 from = robot().transform().position() + Vector3(0, 20, 0);
        ASSERT_TRUE(pool->shoot(from, from + Vector3::up * 10.0f));  // into the open sky
        int frames = 0;
        while (pool->usedCount() > 0 && frames < 400) {
            stepFrames(1);
            ++frames;
        }
        float expected = range < 1000.0f ? 0.5f : 5.0f;
        EXPECT_NEAR(frames * kFrame, expected, 2 * kFrame) << range;
    }
}

TEST_F(WeaponTest, BulletsPassTheirOwnSideAndStopAtTheOther) {
    startLevel(2);
    BulletGoldEffectControl* effects = bulletHitPool();
    ASSERT_NE(effects, nullptr);
    RobotControl& r = robot();
    BulletControl* mine = playerGun(r)->bulletCtrl.get();
    mine->distanceAlive = 60.0f;
    mine->speed = 100;
    mine->init();
    // A player bullet fired through the player's own robot flies on.
    Vector3 body = r.transform().position() + Vector3(0, 4, 0);
    mine->shoot(body - Vector3(0, 0, 10), body + Vector3(0, 0, 10));
    stepFrames(15);  // 0.3 s: 30 units, well past the robot
    EXPECT_EQ(mine->usedCount(), 1);
    EXPECT_EQ(effects->usedCount(), 0);
    stepSeconds(1.0);

    // An AI bullet leaves its own robot and stops at another with an effect.
    auto [a, b] = gunnerAndOther(driver());
    ASSERT_TRUE(a && b);
    stepSeconds(2.0);  // both stand on the ground
    GunEmitter* gun = gunOf(a);
    BulletControl* theirs = gun->bulletCtrl.get();
    theirs->distanceAlive = 400.0f;
    theirs->init();
    Vector3 from = a->transform().position() + Vector3(0, 4, 0);
    Vector3 to = b->transform().position() + Vector3(0, 4, 0);
    float shield = b->currentShieldNum;
    theirs->shoot(from, to);
    float flight = Vector3::Distance(from, to) / static_cast<float>(theirs->speed);
    stepSeconds(flight + 0.1);
    EXPECT_EQ(theirs->usedCount(), 0);
    EXPECT_EQ(effects->usedCount(), 1);
    EXPECT_EQ(b->currentShieldNum, shield);  // AI bullets do not hurt AI robots
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(BattleLayers::playerBullet(), BattleLayers::playerLaser()));
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(BattleLayers::playerMissile(), BattleLayers::playerLaser()));
}

TEST_F(WeaponTest, ABulletReturnsToItsPoolOnce) {
    startLevel(2);
    BulletControl* pool = playerGun(robot())->bulletCtrl.get();
    int free = pool->freeCount();
    Vector3 from = robot().transform().position() + Vector3(0, 20, 0);
    ASSERT_TRUE(pool->shoot(from, from + Vector3::up));
    Bullet* b = pool->usingList.front().get();
    pool->recycle(b);
    pool->recycle(b);
    EXPECT_EQ(pool->freeCount(), free);
    EXPECT_FALSE(b->gameObject().activeSelf());
}

// A shot starts up to 2 units out along its line; what stands between the muzzle and there still
// stops it, so a gun pressed against a thin wall does not shoot through. Each start of the
// shot's draw, in tenths, is taken over from the pool's own.
TEST_F(WeaponTest, ABulletMeetsAThinWallBetweenTheMuzzleAndItsStart) {
    startLevel(2);
    BulletControl* pool = playerGun(robot())->bulletCtrl.get();
    const Vector3 muzzle = robot().transform().position() + Vector3(0, 20, 0);
    StrikeCount* wall = thinWall(muzzle + Vector3(0, 0, 1), Vector3::forward);
    for (int tenths = 0; tenths <= 20; ++tenths) {
        const float start = 0.1f * static_cast<float>(tenths);
        const int struck = wall->n;
        ASSERT_TRUE(pool->shoot(muzzle, muzzle + Vector3(0, 0, 50)));
        pool->usingList.back()->transform().setPosition(muzzle + Vector3(0, 0, start));
        stepFrames(2);
        EXPECT_EQ(wall->n, struck + 1) << "start " << start;
        EXPECT_EQ(pool->usedCount(), 0) << "start " << start;
        pool->recycleAll();
    }
}
