// The equipped chip's effect of every kind on the numbers it changes, a chip that names no row,
// the victory percentages cleared at the next battle and the building's bonus after a replay.
#include <gtest/gtest.h>

#include <memory>

#include "BattleFixture.h"
#include "battle/RobotControl.h"
#include "battle/SpecialEquipControl.h"
#include "battle_driver/GameController.h"
#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/GunEmitter.h"
#include "battle_kit/LightLaserEmitter.h"
#include "battle_kit/TrackMissileEmitter.h"
#include "enemies/AIControl.h"
#include "enemies/NPCDefense.h"
#include "foundation/state/GameData.h"

using namespace hv;
using T = SpecialEquipEffectType;

namespace {
// The first (grade D) row of a chip family in the chip table.
int rowOf(int family) { return (family - 1) * 5 + 1; }

// What the victory panel would receive, through its slots.
struct VictoryRatios {
    // Static because the slots receive lambdas that capture nothing. The starting -1 differs from
    // a reported 0, so a slot that was never called shows up in the checks.
    static inline int experience = -1, gold = -1;
    // Member initializers run before the constructor body, so the old slot is saved before it is
    // overwritten.
    decltype(BattleKitHooks::setLevelExperienceRatio) savedExperience = BattleKitHooks::setLevelExperienceRatio;
    decltype(BattleKitHooks::setLevelRewardRatio) savedGold = BattleKitHooks::setLevelRewardRatio;
    VictoryRatios() {
        BattleKitHooks::setLevelExperienceRatio = [](int r) { experience = r; };
        BattleKitHooks::setLevelRewardRatio = [](int r) { gold = r; };
    }
    // Runs on every exit from the test, including a failed ASSERT, so later tests find the slots
    // as they were.
    ~VictoryRatios() {
        BattleKitHooks::setLevelExperienceRatio = savedExperience;
        BattleKitHooks::setLevelRewardRatio = savedGold;
    }
};

// Counts the bullets carrying exactly twice the pool's damage. Multiplying a float by two is
// exact, so == needs no tolerance.
int doubled(const BulletControl& pool) {
    int n = 0;
    for (const Ref<Bullet>& b : pool.thisBullet) n += b->weaponDamage == 2.0f * pool.weaponDamage;
    return n;
}
}  // namespace

// Tests choose the chip with equip() first and then let startLevel() or
// SpecialEquipControl::init() apply it; equipping alone changes no battle number.
class ChipTest : public BattleTest {
protected:
    // Equips the chip of table row `row` with effect number n for the next battle.
    void equip(int row, float n) {
        std::shared_ptr<SpecialEquipStruct> r = SpecialEquipData::getSpecialEquipData(row);
        ASSERT_NE(r, nullptr);
        // The chip built below carries only ids, so the effect number has to travel in the table
        // row itself.
        r->effectTypeNum = n;
        auto chip = std::make_shared<PlayerSpecialEquipStruct>();
        chip->groupID = r->groupID;
        chip->specialEquipID = row;
        GameData::currentPlayerSpecialEquip = chip;
    }
};

TEST_F(ChipTest, HealthChipsHealAtKillsRegenerateAndRaiseTheMaximum) {
    equip(rowOf(1), 10.0f);  // AddBloodFromAISea
    startLevel(2);
    RobotControl& r = robot();
    AIControl* ai = driver().aiCtrl.front().get();
    // A heal of 10 percent of the enemy's 500 is 50: a robot missing 100 ends up missing 50, and
    // one missing 20 reaches its maximum.
    ai->m_ai->bloodNum = 500;
    r.currentBloodNum = r.maxBloodNum - 100.0f;
    driver().OnSeaAI(ai);
    EXPECT_NEAR(r.currentBloodNum, r.maxBloodNum - 50.0f, 1e-3f);
    r.currentBloodNum = r.maxBloodNum - 20.0f;
    driver().OnSeaAI(ai);
    EXPECT_EQ(r.currentBloodNum, r.maxBloodNum);  // capped

    // AccordBackBlood: the share of the maximum per second, truncated.
    equip(rowOf(2), 2.5f);
    // 2.5 percent of 1000 is 25, while 2.5 percent of 999 is 24.975 and becomes 24. Calling init()
    // again is enough to recompute the speed from the changed maximum.
    for (auto [max, speed] : {std::pair{1000.0f, 25}, {999.0f, 24}}) {
        r.maxBloodNum = max;
        SpecialEquipControl::init();
        EXPECT_EQ(SpecialEquipControl::currentSpecialEquipType, T::AccordBackBlood);
        EXPECT_EQ(r.bloodBackSpeed, speed) << max;
    }
}

TEST_F(ChipTest, TheGuardianRaisesOnlyTheRobotWithoutABuilding) {
    equip(rowOf(3), 20.0f);
    std::shared_ptr<PlayerStruct> row = PlayerData::getPlayerData(GameData::currentPlayerRobot->playerID);
    startLevel(2);
    EXPECT_EQ(driver().npcDefense.get(), nullptr);
    EXPECT_FLOAT_EQ(robot().maxBloodNum, row->bloodNum * 1.2f);
    EXPECT_EQ(robot().currentBloodNum, robot().maxBloodNum);
}

TEST_F(ChipTest, TheGuardianRaisesTheBuildingAgainAfterAReplay) {
    equip(rowOf(3), 20.0f);
    startLevel(3);  // a Defense level
    NPCDefense* building = driver().npcDefense.get();
    ASSERT_NE(building, nullptr);
    // The row's health stays unraised, so it serves as the base both before and after the replay.
    // A raise applied twice would give 1.44 times the base instead of 1.2.
    const float base = static_cast<float>(building->m_aiDefense->bloodNum);
    EXPECT_FLOAT_EQ(building->maxBloodNum, base * 1.2f);
    EXPECT_EQ(building->currentBloodNum, building->maxBloodNum);
    const float robotMax = robot().maxBloodNum;
    play();
    driver().reset();
    stepFrames(1);
    NPCDefense* again = driver().npcDefense.get();
    ASSERT_NE(again, nullptr);
    // The old pointer is compared by address only; the replay has replaced its object, so it must
    // not be dereferenced here.
    EXPECT_NE(again, building);
    EXPECT_FLOAT_EQ(again->maxBloodNum, base * 1.2f);
    EXPECT_EQ(again->currentBloodNum, again->maxBloodNum);
    EXPECT_EQ(robot().maxBloodNum, robotMax);  // the robot's raise is not applied twice
}

TEST_F(ChipTest, WeaponChipsChangeTheirWeaponsPools) {
    // Weapon ids must be set before startLevel(), which builds the emitters that the chip then
    // acts on.
    GameData::leftWeaponNatureID = 1;    // a gun
    GameData::rightWeaponNatureID = 15;  // a launcher
    equip(rowOf(4), 35.0f);              // AddMissileDamage
    startLevel(2);
    auto* launcher = dynamic_cast<TrackMissileEmitter*>(robot().rightWeaponEmitter.get());
    ASSERT_NE(launcher, nullptr);
    // The weapon row keeps the plain damage, so a table value of 100 would become 135 in the pool.
    const float table = static_cast<float>(launcher->m_weapon->weaponDamage);
    EXPECT_FLOAT_EQ(launcher->missileCtrl->weaponDamage, table * 1.35f);
    // Each missile holds its own damage, so raising the pool's number alone would not be enough.
    for (const Ref<Missile>& m : launcher->missileCtrl->thisMissile) EXPECT_FLOAT_EQ(m->weaponDamage, table * 1.35f);
}

TEST_F(ChipTest, TheMissileChipWithoutALauncherAndAChipOfNoRowChangeNothing) {
    GameData::rightWeaponNatureID = 1;
    equip(rowOf(4), 35.0f);
    startLevel(2);
    EXPECT_EQ(robot().trackMissileEmitter.get(), nullptr);
    EXPECT_EQ(errors(), "");
    // Built by hand because equip() insists on an existing row.
    auto none = std::make_shared<PlayerSpecialEquipStruct>();
    none->specialEquipID = 999;
    GameData::currentPlayerSpecialEquip = none;
    SpecialEquipControl::init();
    // The missile chip was in force until this init(), so the row, type and number must all be
    // cleared and not carried over.
    EXPECT_EQ(SpecialEquipControl::specialEquip, nullptr);
    EXPECT_EQ(static_cast<int>(SpecialEquipControl::currentSpecialEquipType), 0);
    EXPECT_EQ(SpecialEquipControl::currentSpecialEquipNum, 0.0f);
}

TEST_F(ChipTest, TheFrostChipMarksEveryBeamAsSlowing) {
    GameData::leftWeaponNatureID = 9;  // a laser
    equip(rowOf(7), 30.0f);
    startLevel(2);
    auto* laser = dynamic_cast<LightLaserEmitter*>(robot().leftWeaponEmitter.get());
    ASSERT_NE(laser, nullptr);
    for (const Ref<Laser>& b : laser->laserCtrl->useableList) {
        EXPECT_TRUE(b->isReduceAISpeed);
        // The ratio is handed over as a percentage, 30 and not 0.3.
        EXPECT_EQ(b->recudeAISpeedFromLaserRatioNum, 30.0f);
    }
}

TEST_F(ChipTest, TheTwinShotFamilyDoublesGunDamage) {
    GameData::leftWeaponNatureID = 1;
    equip(rowOf(8), 25.0f);  // shown in the hangar as doubling gun damage
    startLevel(2);
    EXPECT_EQ(SpecialEquipControl::currentSpecialEquipType, T::GunDoubleDamage);
    auto* gun = dynamic_cast<GunEmitter*>(robot().leftWeaponEmitter.get());
    ASSERT_NE(gun, nullptr);
    BulletControl& pool = *gun->bulletCtrl;
    ASSERT_EQ(pool.thisBullet.size(), 40u);
    // 25 percent of 40 bullets is 10, at indices 3, 7 and so on up to 39.
    EXPECT_EQ(doubled(pool), 10);  // every fourth
    EXPECT_EQ(pool.thisBullet[3]->weaponDamage, 2.0f * pool.weaponDamage);
    EXPECT_EQ(pool.thisBullet[4]->weaponDamage, pool.weaponDamage);
    struct Case {
        float n;
        int doubled;
    } cases[] = {{30.0f, 10}, {100.0f, 40}, {0.5f, 0}};
    // 30 doubles 10 bullets, as 25 does, and not the 12 that a plain share of 40 would give; 100
    // doubles the whole pool and 0.5 none.
    for (const Case& c : cases) {
        // Without this, bullets doubled by the previous case would be counted again.
        pool.init();  // plain damage again
        pool.gunDoubleDamage(c.n);
        EXPECT_EQ(doubled(pool), c.doubled) << c.n;
    }
}

TEST_F(ChipTest, VictoryPercentagesBelongToTheirBattle) {
    // Must exist before startLevel(), since the percentages are sent while the level starts.
    VictoryRatios seen;
    equip(rowOf(5), 12.7f);  // AddLevelExperience
    startLevel(2);
    // The slot takes an int, so 12.7 arrives as 12. The other percentage is sent too, as 0.
    EXPECT_EQ(VictoryRatios::experience, 12);
    EXPECT_EQ(VictoryRatios::gold, 0);
    equip(rowOf(6), 30.0f);  // AddLevelReward
    SpecialEquipControl::init();
    EXPECT_EQ(VictoryRatios::experience, 0);
    EXPECT_EQ(VictoryRatios::gold, 30);
    // The next battle with another chip leaves neither behind.
    equip(rowOf(1), 10.0f);
    // A health chip has no victory percentage, so the 30 gold left by the previous chip must go
    // back to 0.
    SpecialEquipControl::init();
    EXPECT_EQ(VictoryRatios::experience, 0);
    EXPECT_EQ(VictoryRatios::gold, 0);
}
