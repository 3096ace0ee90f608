// The boss's weapon mounts: the warm-up, the interval, the magazine and the cooldown; a magazine
// stopped part-way; a mount without a weapon row; and the barrage's ground warnings, placed where
// the volley then lands.
#include <gtest/gtest.h>

#include <memory>

#include "BossFixture.h"
#include "core/GameObject.h"
#include "enemies/AttackHint.h"
#include "enemies/BossControl.h"
#include "enemies/BossMissile.h"
#include "enemies/BossWeaponEmitter.h"
#include "foundation/data/DesignTables.h"
#include "foundation/scene/SenceEffectControl.h"
#include "foundation/state/GlobalData.h"

using namespace hv;

namespace {
// The boss stands by; the test drives its mounts.
BossControl* idleBoss(BossControl* b) {
    // A null boss is passed through, so that the test's own assertion reports the failed spawn.
    // Disabling stops the boss's frame step but not the mounts, which are components of their own
    // and keep running.
    if (b) b->setEnabled(false);
    return b;
}
AttackHintControl* hints() {
    return SenceEffectControl::pool<AttackHintControl>(SenceEffectControl::Instance()->barrageMissileHint);
}
// Steps until the mount fires (its magazine shrinks or it starts to reload); the seconds taken.
double untilShot(BossTest* t, BossWeaponEmitter& m, double limit) {
    // The time is counted in whole frames of 0.02 s. A mount that is not EMITTING gives 0 at once,
    // and one that does not fire gives about the limit, so callers compare the result or check the
    // state afterwards.
    int before = m.currentMagazineCount;
    double s = 0;
    while (s < limit && m.currentMagazineCount == before && m.currentWeaponState == WeaponState::EMITTING) {
        t->h().stepFrames(1);
        s += BossTest::kFrame;
    }
    return s;
}
}  // namespace

TEST_F(BossTest, AMountWarmsUpFiresItsMagazineAtItsIntervalThenCoolsDownAndRefills) {
    BossControl* b = idleBoss(spawnBoss("BossTank", 185));
    ASSERT_NE(b, nullptr) << h().log().text();
    BossWeaponEmitter& m = *b->weaponEmitterOne;  // boss weapon row 1: warm-up 1, interval 0.4, 4 shots, cd 8
    EXPECT_EQ(m.magazineSize, 4);
    EXPECT_EQ(m.cdTime, 8);
    EXPECT_EQ(m.currentWeaponState, WeaponState::READY);
    m.changeWeaponState(WeaponState::EMITTING);
    EXPECT_NEAR(untilShot(this, m, 5), 1.4, 0.05);  // one interval after the warm-up
    EXPECT_EQ(m.currentMagazineCount, 3);
    // The warm-up is not repeated within a magazine: the later shots follow at the bare interval
    // of 0.4 s. The fourth empties the magazine and starts the reload.
    for (int shot = 2; shot <= 4; ++shot) EXPECT_NEAR(untilShot(this, m, 5), 0.4, 0.05) << "shot " << shot;
    EXPECT_EQ(m.currentWeaponState, WeaponState::RELOAD);
    EXPECT_EQ(m.currentMagazineCount, 0);
    // The mount's cdTime now holds the drawn value in place of the row's 8, so the bounds are 8 -
    // 5 = 3 and 8 + 4 = 12.
    EXPECT_GE(m.cdTime, 3);  // drawn from cdTime - 5 to cdTime + 4
    EXPECT_LE(m.cdTime, 12);
    // The wait follows the value drawn this time. It stops 0.1 s short of the end, and the next
    // 0.2 s passes it.
    stepSeconds(m.cdTime - 0.1);
    EXPECT_EQ(m.currentWeaponState, WeaponState::RELOAD);
    stepSeconds(0.2);
    EXPECT_EQ(m.currentWeaponState, WeaponState::READY);
    EXPECT_EQ(m.currentMagazineCount, 4);
}

TEST_F(BossTest, AMagazineStoppedPartWayFiresOnlyWhatIsLeftNextTime) {
    BossControl* b = idleBoss(spawnBoss("BossEngineer", 186));
    ASSERT_NE(b, nullptr);
    BossWeaponEmitter& m = *b->weaponEmitterOne;  // carpet row 7: 8 shots
    ASSERT_EQ(m.magazineSize, 8);
    m.changeWeaponState(WeaponState::EMITTING);
    // Five of the eight shots are fired, leaving 8 - 5 = 3.
    for (int i = 0; i < 5; ++i) untilShot(this, m, 5);
    ASSERT_EQ(m.currentMagazineCount, 3);
    m.changeWeaponState(WeaponState::READY);
    // Two seconds in READY show that waiting does not refill a stopped magazine. Refilling belongs
    // to the end of a reload.
    stepSeconds(2);
    EXPECT_EQ(m.currentMagazineCount, 3);
    m.changeWeaponState(WeaponState::EMITTING);
    for (int i = 0; i < 3; ++i) untilShot(this, m, 5);
    EXPECT_EQ(m.currentWeaponState, WeaponState::RELOAD);
}

TEST_F(BossTest, ACooldownDrawnAtZeroOrBelowEndsTheReloadOnTheNextFrame) {
    BossControl* b = idleBoss(spawnBoss("BossTank", 185));
    ASSERT_NE(b, nullptr);
    BossWeaponEmitter& m = *b->weaponEmitterOne;
    // The row is shared through the design table, so it is copied before it is changed. Writing to
    // the original would change it for everything else that uses it.
    m.m_bossWeapon = std::make_shared<BossWeaponStruct>(*m.m_bossWeapon);  // this mount's own row
    m.m_bossWeapon->cdTime = 2;  // drawn from -3 to 6
    m.attackReadyTime = 0.0f;
    m.magazineSize = 1;
    int quick = 0;
    // The cooldown is random, so the test repeats until it has seen three draws of 0 or less, with
    // 60 attempts as the limit. With a magazine of one, each attempt costs a single shot.
    for (int attempt = 0; attempt < 60 && quick < 3; ++attempt) {
        m.currentMagazineCount = 1;
        m.changeWeaponState(WeaponState::EMITTING);
        untilShot(this, m, 5);
        ASSERT_EQ(m.currentWeaponState, WeaponState::RELOAD);
        ASSERT_GE(m.cdTime, -3);
        ASSERT_LE(m.cdTime, 6);
        // A positive cooldown is not what this test is about, so it is cut short by hand and the
        // next attempt reloads the single shot.
        if (m.cdTime > 0) {
            m.changeWeaponState(WeaponState::READY);
            continue;
        }
        ++quick;
        stepFrames(1);
        EXPECT_EQ(m.currentWeaponState, WeaponState::READY) << "cooldown " << m.cdTime;
        EXPECT_EQ(m.currentMagazineCount, 1);
    }
    // Fails the test if the attempts ran out first, since the checks in the loop might then have
    // run too seldom or not at all.
    EXPECT_EQ(quick, 3);
}

TEST_F(BossTest, AMineIsLaidAtLeastTwentyFromItsMountOnBothAxes) {
    BossControl* b = idleBoss(spawnBoss("BossTank", 185));
    ASSERT_NE(b, nullptr);
    BossWeaponEmitter& m = *b->weaponEmitterOne;
    m.attackType = BossAttackType::MineMissile;
    m.attackReadyTime = 0.0f;
    m.attackIntervalTime = 0.001f;  // a shot a frame
    // Far more shots than the 400 frames can use, so no reload interrupts the run.
    m.magazineSize = m.currentMagazineCount = 100000;
    m.changeWeaponState(WeaponState::EMITTING);
    Vector3 here = m.transform().position();
    int shots = 0;
    for (int frame = 0; frame < 400; ++frame) {
        int before = m.currentMagazineCount;
        stepFrames(1);
        // Without a new shot attackPositon would still hold the last one, so such a frame is
        // skipped.
        if (m.currentMagazineCount == before) continue;
        ++shots;
        Vector3 d = m.attackPositon - here;
        // Each axis is checked by itself, so a mine 30 away in x but 5 in z would fail. The
        // allowed offsets are -80 to -20 and 20 to 79.
        for (float o : {d.x, d.z}) {
            EXPECT_TRUE(o <= -20.0f || o >= 20.0f) << o;
            EXPECT_GE(o, -80.0f);
            EXPECT_LE(o, 79.0f);
        }
    }
    // Guards against passing without evidence: the position checks run just for frames with a
    // shot, and at least 300 of the 400 must have had one.
    EXPECT_GE(shots, 300);
}

TEST_F(BossTest, AMountWithoutAWeaponRowStaysSilentAndSaysSoOnce) {
    BossControl* b = idleBoss(spawnBoss("BossTank", 185));
    ASSERT_NE(b, nullptr);
    BossWeaponEmitter& m = *b->weaponEmitterOne;
    m.bossWeaponID = 999;
    m.init();
    // The second init() finds the same missing row, and the log must still hold a single error.
    m.init();
    EXPECT_FALSE(m.armed());
    EXPECT_EQ(h().log().count(LogLevel::Error), 1) << h().log().text();
    m.changeWeaponState(WeaponState::EMITTING);
    // Five seconds is longer than the warm-up and interval of the mount's usual row, so an armed
    // mount would have fired by now.
    stepSeconds(5);
    EXPECT_EQ(m.bossWeaponControl->usedCount(), 0);
}

TEST_F(BossTest, AMagazineRowOfZeroStillGivesOneShot) {
    BossControl* b = idleBoss(spawnBoss("BossTank", 185));
    ASSERT_NE(b, nullptr);
    std::shared_ptr<BossWeaponStruct> row = BossWeaponData::getBossWeaponData(1);
    ASSERT_NE(row, nullptr);
    int kept = row->magazineSize;
    row->magazineSize = 0;
    b->weaponEmitterOne->init();
    // The shared row is put back straight after init() has read it and before the checks, so the
    // table is whole again whatever they find.
    row->magazineSize = kept;
    EXPECT_EQ(b->weaponEmitterOne->magazineSize, 1);
    EXPECT_EQ(b->weaponEmitterOne->barrageV2.size(), 1u);
}

TEST_F(BossTest, TheBarrageMarksItsImpactPointsAroundTheRobotAndTheVolleyLandsOnThemInOrder) {
    BossControl* b = idleBoss(spawnBoss("BossTank", 185));
    ASSERT_NE(b, nullptr);
    BossWeaponEmitter& m = *b->weaponEmitterTwo;  // barrage row 4: warm-up 1.5, 10 shots 0.25 apart
    ASSERT_EQ(m.attackType, BossAttackType::BarrageMissile);
    m.changeWeaponState(WeaponState::EMITTING);
    stepSeconds(1.0);  // 50 frames of warm-up: one mark a frame until the magazine is covered
    EXPECT_EQ(m.shootInt, 10);
    // Fatal, because the loop below uses each mark's place in the list as an index into barrageV2.
    ASSERT_EQ(hints()->usedCount(), 10);
    for (size_t i = 0; i < hints()->usingList.size(); ++i) {
        AttackHint* marker = hints()->usingList[i].get();
        ASSERT_NE(marker, nullptr);
        Vector3 p = marker->transform().position();
        // The points are two-dimensional on the ground, so v.y holds the world's z. The robot
        // stands at (0, 0, -40), so the offset in z is p.z + 40.
        Vector2 v = m.barrageV2[i];
        EXPECT_NEAR(p.x, v.x, 1e-3f);
        EXPECT_NEAR(p.z, v.y, 1e-3f);
        EXPECT_NEAR(p.y, 0.3f, 0.01f);  // snapped onto the ground
        EXPECT_LE(std::abs(p.x - 0.0f), 20.0f);
        EXPECT_LE(std::abs(p.z + 40.0f), 20.0f);
    }
    // 1.0 s of the 1.5 s warm-up has passed, so the first wait includes the rest of it. The aim
    // point keeps height 0, unlike its mark, which sits on the ground at 0.3.
    for (int shot = 0; shot < 10; ++shot) {
        untilShot(this, m, 5);
        Vector2 v = m.barrageV2[static_cast<size_t>(shot)];
        EXPECT_EQ(m.attackPositon, Vector3(v.x, 0, v.y)) << "shot " << shot;
    }
    stepSeconds(6.0);
    EXPECT_EQ(hints()->usedCount(), 0);  // each mark lasts 6 s
}

TEST_F(BossTest, AtTheLowestQualityNoMarkShowsButTheVolleyStillFollowsThePoints) {
    // Lowered before the boss spawns, so it holds for the mount's set-up as well as for the
    // volley.
    GlobalData::qualityLevel = Quality::Worst;
    BossControl* b = idleBoss(spawnBoss("BossTank", 185));
    ASSERT_NE(b, nullptr);
    BossWeaponEmitter& m = *b->weaponEmitterTwo;
    m.changeWeaponState(WeaponState::EMITTING);
    stepSeconds(1.0);
    EXPECT_EQ(hints()->usedCount(), 0);
    untilShot(this, m, 5);
    EXPECT_EQ(m.attackPositon, Vector3(m.barrageV2[0].x, 0, m.barrageV2[0].y));
    // The entries start as (0, 0), so a value other than zero shows that the warm-up chose a point
    // although no mark was shown.
    EXPECT_NE(m.barrageV2[0], Vector2::zero);
}

TEST_F(BossTest, WithoutAWarmUpTheBarrageMarksNothingAndFiresAfterOneInterval) {
    BossControl* b = idleBoss(spawnBoss("BossTank", 185));
    ASSERT_NE(b, nullptr);
    BossWeaponEmitter& m = *b->weaponEmitterTwo;
    // The marks are placed during the warm-up frames, so with none there is no time to choose any
    // point.
    m.attackReadyTime = 0.0f;
    m.changeWeaponState(WeaponState::EMITTING);
    // The interval is 0.25 s, and the first whole frame past it is the thirteenth: 13 x 0.02 =
    // 0.26 s.
    EXPECT_NEAR(untilShot(this, m, 5), 0.26, 0.03);
    EXPECT_EQ(hints()->usedCount(), 0);
    EXPECT_EQ(m.attackPositon, Vector3::zero);  // the first unmarked entry: (0, 0) before any volley
}

TEST_F(BossTest, WarningMarkersSnapToWhatLiesBelowAndRunOutQuietly) {
    AttackHintControl* pool = hints();
    ASSERT_NE(pool, nullptr);
    // Nothing is in use yet, so the free count is the size of the whole pool.
    const int size = pool->freeCount();
    pool->play({60, 30, -60});  // above the wall block, whose top is at 10
    pool->play({150, 5, 0});    // beyond the ground: nothing below
    ASSERT_EQ(pool->usedCount(), 2);
    // The mark settles 0.3 above the surface it finds: 10 + 0.3 = 10.3. With nothing below, the
    // second one stays exactly where it was asked for.
    EXPECT_NEAR(pool->usingList[0]->transform().position().y, 10.3f, 0.01f);
    EXPECT_EQ(pool->usingList[1]->transform().position(), Vector3(150, 5, 0));
    // Two marks are already out, so this asks for seven more than the pool has left. The extra
    // calls must do nothing, and as no time passes no mark can expire and hide that.
    for (int i = 0; i < size + 5; ++i) pool->play({0, 1, 0});
    EXPECT_EQ(pool->usedCount(), size);
    pool->recycleAll();
    EXPECT_EQ(pool->freeCount(), size);
}
