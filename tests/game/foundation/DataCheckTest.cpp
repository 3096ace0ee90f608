// The game's own design data: every table and layout loads with its exact row count, every
// reference resolves, and nothing the game divides or loops by is zero or negative.
#include <map>
#include <set>
#include <string>

#include "FoundationFixture.h"
#include "foundation/data/DesignTables.h"
#include "foundation/data/LevelData.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/data/TableReader.h"
#include "foundation/state/GameData.h"
#include "platform/Resources.h"

using namespace hv;

namespace {

// Data lines after the header, counting no blank trailing lines.
int dataLines(const std::string& resource, int& columnsOff, std::string& columnsWhere) {
    // A resource that cannot be loaded gives -1, which no expected row count equals, so the
    // caller's comparison fails; the two out-parameters are then left as the caller set them.
    auto text = Resources::loadText(resource);
    if (!text) return -1;
    // The split keeps a carriage return on its line, so a blank last line of a CRLF file arrives
    // as "\r" and has to be dropped as well as an empty one.
    auto lines = TableReader::splitLines(*text);
    while (!lines.empty() && (lines.back().empty() || lines.back() == "\r")) lines.pop_back();
    // The header sets the width each row is held to. With no lines at all an empty view is split
    // instead of lines[0], and the function ends by returning 0 - 1 = -1, as for a missing
    // resource.
    size_t header = TableReader::splitFields(lines.empty() ? std::string_view() : lines[0]).size();
    columnsOff = 0;
    // Only trailing blanks were removed, so a blank line between rows still counts as a row here.
    for (size_t i = 1; i < lines.size(); ++i)
        if (TableReader::splitFields(lines[i]).size() != header) {
            ++columnsOff;
            columnsWhere += str(" line ", i + 1);
        }
    return static_cast<int>(lines.size()) - 1;
}

// The mode each scene name stands for. Lookup is case-sensitive, and huoShan_Shouhu is spelled
// with a small h unlike the other three ShouHu names, so a key must match the level table letter
// for letter.
const std::map<std::string, LevelMode>& arenas() {
    // The map is static so that separate calls return the same object; the level test compares an
    // iterator from one call with end() from another.
    static const std::map<std::string, LevelMode> m = {
        {"chengShi_Boss", LevelMode::Boss},        {"chengShi_JianMie_01", LevelMode::WipeOut},
        {"chengShi_JianMie_02", LevelMode::WipeOut}, {"chengShi_ShouHu", LevelMode::Defense},
        {"chengShi_ZuJi", LevelMode::Snipe},       {"gongChang_Boss", LevelMode::Boss},
        {"gongChang_JianMie_01", LevelMode::WipeOut}, {"gongChang_JianMie_02", LevelMode::WipeOut},
        {"gongChang_ShouHu", LevelMode::Defense},  {"gongChang_ZuJi", LevelMode::Snipe},
        {"huoShan_Boss", LevelMode::Boss},         {"huoShan_JianMie_01", LevelMode::WipeOut},
        {"huoShan_JianMie_02", LevelMode::WipeOut}, {"huoShan_Shouhu", LevelMode::Defense},
        {"huoShan_ZuJi", LevelMode::Snipe},        {"shaMo_Boss", LevelMode::Boss},
        {"shaMo_JianMie_01", LevelMode::WipeOut},  {"shaMo_JianMie_02", LevelMode::WipeOut},
        {"shaMo_ShouHu", LevelMode::Defense},      {"shaMo_ZuJi", LevelMode::Snipe},
    };
    return m;
}

}  // namespace

// Runs each check on the game's real resources instead of synthetic ones, with the data already
// loaded.
class DataCheckTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        useGameResources();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the checks below may
        // rely on loaded tables.
        ASSERT_TRUE(initGame()) << logText();
    }
};

TEST_F(DataCheckTest, EveryTableHasExactlyItsRowsAndItsHeaderColumns) {
    // The counts are exact: a table that gains or loses a row must have its number changed here
    // too.
    const std::pair<const char*, int> tables[] = {
        {PlayerData::resourceName, 60},       {WeaponData::resourceName, 100},      {LevelData::resourceName, 60},
        {SevenDayData::resourceName, 7},      {SpecialEquipData::resourceName, 40}, {LevelExperience::resourceName, 50},
        {AIData::resourceName, 200},          {BossWeaponData::resourceName, 27},   {PriceDiamondData::resourceName, 6},
        {PriceGoldData::resourceName, 6},     {TaskData::resourceName, 40},         {StarAwardData::resourceName, 36},
        {"GameData/PlayerLevelData", 60},     {"GameData/PlayerRobotData", 6},      {"GameData/PlayerWeaponData", 20},
        {"GameData/PlayerSpecialEquipData", 8}};
    for (const auto& [resource, rows] : tables) {
        int off = 0;
        std::string where;
        EXPECT_EQ(dataLines(resource, off, where), rows) << resource;
        // A comma inside a text field would show as an extra column.
        // (The saved-file seeds are not tables: a robot line ends in a comma.)
        std::string name = resource;
        // Seeds are told by the name prefix, which PlayerData shares although it is a true table,
        // hence the exception. Seeds skip only the column check; their row count is still
        // compared.
        bool seed = name.find("GameData/Player") == 0 && name != PlayerData::resourceName;
        if (!seed) {
            EXPECT_EQ(off, 0) << resource << ": rows whose column count differs from the header:" << where;
        }
    }
}

TEST_F(DataCheckTest, RobotsWeaponsAndChips) {
    // Each set collects (group, grade) pairs. A repeated pair adds nothing, so comparing the set's
    // size with the row count also proves that no two rows claim the same pair.
    std::set<std::pair<int, int>> robots, weapons, chips;
    for (const auto& r : PlayerData::list()) {
        SCOPED_TRACE(str("robot row ", r->playerID));
        robots.insert({r->groupID, r->gradeID});
        EXPECT_TRUE(r->weaponNum == 2 || r->weaponNum == 3);
        // All three ids must resolve even when weaponNum is 2; the seed test below follows the
        // third one as well.
        for (int w : {r->weaponID1, r->weaponID2, r->weaponID3}) EXPECT_NE(WeaponData::getWeaponData(w), nullptr);
        EXPECT_GT(r->walkSpeed, 0);
        EXPECT_GT(r->bloodNum, 0);
        EXPECT_GE(r->shieldNum, 0);
        EXPECT_TRUE(r->bloodBase >= 0 && r->bloodBase < 100);
        EXPECT_TRUE(r->moneyType == 1 || r->moneyType == 2);
        EXPECT_GT(r->priceNum, 0);
        EXPECT_TRUE(r->unLockGrade >= 1 && r->unLockGrade <= GameData::MAXGRADE);
    }
    EXPECT_EQ(robots.size(), 60u);
    for (int g = 1; g <= 6; ++g)
        for (int r = 1; r <= GameData::ROBOTMAXGRADE; ++r) EXPECT_TRUE(robots.count({g, r})) << g << " " << r;

    for (const auto& w : WeaponData::list()) {
        SCOPED_TRACE(str("weapon row ", w->weaponID));
        weapons.insert({w->groupID, w->gradeID});
        // The group alone fixes the weapon type: 1 to 8 give 1, 9 to 14 give 2, and higher groups
        // give 3. A row of group 9 with type 1 would fail.
        int kind = w->groupID <= 8 ? 1 : (w->groupID <= 14 ? 2 : 3);
        EXPECT_EQ(w->weaponType, kind);
        EXPECT_TRUE(w->weaponDamageType == 1 || w->weaponDamageType == 2);
        // Two neighbouring model ids share a shape: 1 and 2 give 1, 7 and 8 give 4. Ids 0 and 9
        // give 0 and 5, which the range check refuses.
        int shape = (w->weaponModelID + 1) / 2;
        EXPECT_TRUE(shape >= 1 && shape <= 4);
        EXPECT_GT(w->weaponDamage, 0);
        EXPECT_GT(w->speed, 0);
        EXPECT_GT(w->magazineSize, 0);
        // Type 3 weapons may leave shootSpeed at zero, and in return only they need a valid
        // missileEmitType.
        if (kind != 3) {
            EXPECT_GT(w->shootSpeed, 0);  // shots or refill per second
        }
        if (kind == 3) {
            EXPECT_TRUE(w->missileEmitType >= 1 && w->missileEmitType <= 6);
        }
        EXPECT_GT(w->reloadTime, 0);
        EXPECT_GT(w->distanceAlive, 0);
        EXPECT_TRUE(w->buyMoneyType == 1 || w->buyMoneyType == 2);
        EXPECT_GT(w->price, 0);
        EXPECT_TRUE(w->unlockGrade >= 1 && w->unlockGrade <= GameData::MAXGRADE);
    }
    EXPECT_EQ(weapons.size(), 100u);

    for (const auto& c : SpecialEquipData::list()) {
        SCOPED_TRACE(str("chip row ", c->specialEquipID));
        chips.insert({c->groupID, c->gradeID});
        EXPECT_TRUE(c->groupID >= 1 && c->groupID <= 8);
        EXPECT_GT(c->effectTypeNum, 0);
        EXPECT_GT(c->upgradePirce, 0);
        EXPECT_TRUE(c->unlockGrade >= 1 && c->unlockGrade <= GameData::MAXGRADE);
    }
    EXPECT_EQ(chips.size(), 40u);
    // The lookup gives 0 for a pair that has no row, so a positive id shows that all 8 x 5 = 40
    // pairs exist.
    for (int f = 1; f <= 8; ++f)
        for (int r = 1; r <= 5; ++r) EXPECT_GT(SpecialEquipData::findSpecialEquipID(f, r), 0) << f << " " << r;

    // The loop starts at 2 and runs one past MAXGRADE, so the table must keep a row for MAXGRADE +
    // 1; row 1 is not looked at.
    for (int g = 2; g <= GameData::MAXGRADE + 1; ++g)
        EXPECT_GT(LevelExperience::getLevelExperienceData(g)->experienceNum, 0) << "experience row " << g;
}

TEST_F(DataCheckTest, EnemiesAndBossWeapons) {
    // These sets are compared whole after the loop, so each listed value must occur in at least
    // one row, besides each row being in range.
    std::set<int> natures, types, attacks;
    for (const auto& a : AIData::list()) {
        SCOPED_TRACE(str("enemy row ", a->aiID));
        natures.insert(a->aiModelID);
        types.insert(a->aiType);
        EXPECT_TRUE(a->aiModelID >= 1 && a->aiModelID <= 5);
        EXPECT_TRUE(a->aiType >= 1 && a->aiType <= 5);
        // aiModelPath holds a number written as text. It must parse and be at least 1; the parse
        // comes first, so the index is tested only once it has been read.
        int templateIndex = 0;
        EXPECT_TRUE(TableReader::parseInt(a->aiModelPath, templateIndex) && templateIndex >= 1) << a->aiModelPath;
        EXPECT_GT(a->bloodNum, 0);
        EXPECT_TRUE(a->bloodBase >= 0 && a->bloodBase < 100);
        // The three weapon columns change meaning with the nature: for 1 and 2 they are WeaponData
        // ids, for 4 they are BossWeaponData ids. Natures 3 and 5 have no weapon check.
        if (a->aiModelID == 1 || a->aiModelID == 2) {
            int armed = 0;
            for (int w : {a->aiWeapon1ID, a->aiWeapon2ID, a->aiWeapon3ID}) {
                // An id of 0 is an empty slot. Slots may be empty in any position, as long as one
                // of the three is armed.
                EXPECT_TRUE(w == 0 || WeaponData::getWeaponData(w)) << w;
                armed += w != 0;
            }
            EXPECT_GT(armed, 0);
            EXPECT_GT(a->walkSpeed, 0);
            EXPECT_GT(a->eludeRatio, 0);
        } else if (a->aiModelID == 4) {
            // A boss must have its first two weapons; only the third may be 0.
            EXPECT_NE(BossWeaponData::getBossWeaponData(a->aiWeapon1ID), nullptr);
            EXPECT_NE(BossWeaponData::getBossWeaponData(a->aiWeapon2ID), nullptr);
            EXPECT_TRUE(a->aiWeapon3ID == 0 || BossWeaponData::getBossWeaponData(a->aiWeapon3ID));
        }
    }
    EXPECT_EQ(natures, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4, 5}));

    for (const auto& b : BossWeaponData::list()) {
        SCOPED_TRACE(str("boss weapon row ", b->bossWeaponID));
        attacks.insert(b->attackType);
        EXPECT_GT(b->magazineSize, 0);
        EXPECT_GE(b->cdTime, 1.0f);  // the mount varies its whole part
        EXPECT_GE(b->attackInterval, 0);
        // For a CallRobot row the distance, damage, radius and spare columns hold four enemy ids
        // instead of measures. Each must name an enemy of nature 1 or 2, so a boss cannot summon a
        // building, target or another boss.
        if (b->attackType == static_cast<int>(BossAttackType::CallRobot)) {
            for (int id : {static_cast<int>(b->attackDistance), static_cast<int>(b->damageNum),
                           static_cast<int>(b->damageRadius), b->spareNum}) {
                auto summoned = AIData::getAIData(id);
                // The assertion has to be fatal because the next line follows the pointer; it ends
                // the whole test at the first bad id.
                ASSERT_NE(summoned, nullptr) << "summon id " << id;
                EXPECT_TRUE(summoned->aiModelID == 1 || summoned->aiModelID == 2) << "summon id " << id;
            }
        } else {
            EXPECT_GT(b->speed, 0);
            EXPECT_GT(b->attackDistance, 0);
            EXPECT_GT(b->damageNum, 0);
        }
    }
    EXPECT_EQ(attacks, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(DataCheckTest, LevelsAndTheirLayouts) {
    std::set<int> modes;
    for (const auto& level : LevelData::list()) {
        SCOPED_TRACE(str("level ", level->levelID));
        int mode = static_cast<int>(level->currentLevelMode);
        modes.insert(mode);
        auto arena = arenas().find(level->mapStr);
        ASSERT_NE(arena, arenas().end()) << level->mapStr;
        EXPECT_EQ(arena->second, level->currentLevelMode) << level->mapStr;
        // Levels 5, 10, 15 and so on must be boss levels. A boss level at another number is not
        // ruled out.
        if (level->levelID % 5 == 0) {
            EXPECT_EQ(level->currentLevelMode, LevelMode::Boss);
        }
        EXPECT_GT(level->rewardGoldNum, 0);
        EXPECT_GT(level->baseExperienceNum, 0);
        // A level has two goals, each a type and a number, and both go through the same rules.
        // Type 4 is judged further down, since its limit depends on the enemies in the layout.
        for (auto [type, num] : {std::pair{level->evaluateOneType, level->evaluateOneNum},
                                 std::pair{level->evaluateTwoType, level->evaluateTwoNum}}) {
            EXPECT_TRUE(type >= 1 && type <= 4) << type;
            EXPECT_GT(num, 0);
            if (type == 2 || type == 3) {
                EXPECT_LT(num, 100);
            }
            if (type == 3) {
                EXPECT_EQ(level->currentLevelMode, LevelMode::Defense);
            }
        }

        // The layout is loaded for one level at a time and must come before aiCount and the
        // per-enemy arrays are read below.
        ASSERT_TRUE(LevelData::loadLevelInfoFile(level->levelID)) << logText();
        const LevelStruct& l = *level;
        EXPECT_GT(l.aiCount, 0);
        std::set<int> groups(l.selfGroup.begin(), l.selfGroup.end());
        int fighters = 0;
        std::map<int, int> objectives;  // nature -> count in the first wave
        // The arrays run in parallel: index k of aiID, selfGroup, waitSeaGroup and triggerTime
        // describes the same enemy.
        for (int k = 0; k < l.aiCount; ++k) {
            SCOPED_TRACE(str("enemy ", k + 1));
            auto a = AIData::getAIData(l.aiID[static_cast<size_t>(k)]);
            ASSERT_NE(a, nullptr) << l.aiID[static_cast<size_t>(k)];
            int group = l.selfGroup[static_cast<size_t>(k)];
            int wait = l.waitSeaGroup[static_cast<size_t>(k)];
            EXPECT_GE(group, 0);
            // waitSeaGroup has two meanings. For group 0 it is a trigger kind from 1 to 3; for
            // groups from 2 up it is the group waited for, which must be present in this layout
            // and differ from the enemy's own. Group 1 waits for nothing, so its value is not
            // checked.
            if (group == 0) {
                EXPECT_TRUE(wait >= 1 && wait <= 3) << "trigger kind " << wait;
                if (wait == static_cast<int>(AITriggerType::TimeTrigger)) {
                    EXPECT_GE(l.triggerTime[static_cast<size_t>(k)], 0);
                }
            } else if (group >= 2) {
                EXPECT_TRUE(groups.count(wait) && wait >= 1 && wait != group) << "waits for group " << wait;
            }
            // Fighters are counted over all waves, while objectives count only groups 0 and 1.
            if (a->aiModelID == 1 || a->aiModelID == 2) ++fighters;
            if (a->aiModelID >= 3) {
                EXPECT_LE(group, 1) << "building, boss or target outside the first wave";
            }
            if (group <= 1) ++objectives[a->aiModelID];
        }
        // Every group >= 2 is reachable: a chain of waits leads back to group 1.
        for (int g : groups) {
            // Follows the waits from g. With 4 waiting for 3, 3 for 2 and 2 for 1, three steps end
            // at 1 and the group passes. Groups 2 and 3 waiting for each other would circle, so
            // the walk stops after 50 steps with a group still at 2 or more and fails.
            int at = g, steps = 0;
            while (at >= 2 && steps++ < 50) {
                // A group without enemies leaves -1, which ends the walk and fails the check. If
                // enemies of one group name different waits, the last one in the layout decides.
                int next = -1;
                for (int k = 0; k < l.aiCount; ++k)
                    if (l.selfGroup[static_cast<size_t>(k)] == at) next = l.waitSeaGroup[static_cast<size_t>(k)];
                at = next;
            }
            EXPECT_TRUE(at == 0 || at == 1) << "group " << g << " is never released";
        }
        // Indexing the map yields 0 for a nature that never appeared, so a missing objective fails
        // the count of one. The first three modes check only their own nature; WipeOut allows none
        // of the three.
        switch (level->currentLevelMode) {
            case LevelMode::Defense: EXPECT_EQ(objectives[3], 1); break;
            case LevelMode::Snipe: EXPECT_EQ(objectives[5], 1); break;
            case LevelMode::Boss: EXPECT_EQ(objectives[4], 1); break;
            case LevelMode::WipeOut: EXPECT_EQ(objectives[3] + objectives[4] + objectives[5], 0); break;
        }
        // A type 4 goal may not ask for more than the fighters the layout holds, counted over all
        // waves. Boss levels are exempt.
        for (auto [type, num] : {std::pair{level->evaluateOneType, level->evaluateOneNum},
                                 std::pair{level->evaluateTwoType, level->evaluateTwoNum}})
            if (type == 4 && level->currentLevelMode != LevelMode::Boss) {
                EXPECT_LE(num, fighters);
            }
    }
    EXPECT_EQ(modes, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(DataCheckTest, RewardsPricesAndMissions) {
    for (const auto& d : SevenDayData::list()) EXPECT_GT(d->rewardNum, 0) << "day " << d->dayID;
    for (const auto& s : StarAwardData::list()) EXPECT_GT(s->moneyNum, 0) << "star reward " << s->starAwardID;
    for (const auto& p : PriceDiamondData::getShopPriceData()) {
        EXPECT_GT(p->price, 0);
        EXPECT_GT(p->getDiamondNum, 0);
    }
    for (const auto& p : PriceGoldData::getPriceGoldDatas()) {
        EXPECT_GT(p->price, 0);
        EXPECT_GT(p->getGoldNum, 0);
    }
    for (int kind = 1; kind <= 8; ++kind)
        for (int tier = 1; tier <= 5; ++tier) {
            // Task ids run in blocks of five tiers per kind: kind 3, tier 2 is (3 - 1) * 5 + 2 =
            // 12, and kind 8, tier 5 is 40, the last row.
            auto t = TaskData::getTaskData((kind - 1) * 5 + tier);
            EXPECT_EQ(t->taskType, kind) << t->taskID;
            EXPECT_GT(t->taskNum, 0) << t->taskID;
            EXPECT_GT(t->taskReward, 0) << t->taskID;
        }
}

TEST_F(DataCheckTest, SeedSavesMatchTheTables) {
    for (const auto& l : PlayerLevelData::DataPlayerLevel)
        EXPECT_EQ(l->isUnlock, l->levelID == 1 ? 1 : 0) << "level " << l->levelID;
    for (const auto& r : PlayerRobotData::DataPlayerRobot) {
        SCOPED_TRACE(str("robot ", r->groupID));
        EXPECT_EQ(r->gradeID, 1);
        // The saved id must be the row of the group's first grade, so renumbering the robot table
        // means changing the seed too.
        EXPECT_EQ(r->playerID, PlayerData::findPlayerID(r->groupID, 1));
        auto row = PlayerData::getPlayerData(r->playerID);
        EXPECT_EQ(r->weaponNum, row->weaponNum);
        // The save stores weapon groups while the robot table stores weapon ids, so each id is
        // turned into its group before comparing.
        EXPECT_EQ(r->weaponGroupID1, WeaponData::getWeaponData(row->weaponID1)->groupID);
        EXPECT_EQ(r->weaponGroupID2, WeaponData::getWeaponData(row->weaponID2)->groupID);
        EXPECT_EQ(r->weaponGroupID3, WeaponData::getWeaponData(row->weaponID3)->groupID);
        EXPECT_EQ(r->buyState, r->groupID == 1 ? 1 : 0);
    }
    for (const auto& w : PlayerWeaponData::DataPlayerWeapon) {
        SCOPED_TRACE(str("weapon nature ", w->weaponNatureID));
        EXPECT_EQ(w->weaponID, WeaponData::getWeaponID(w->weaponNatureID, 1));
        auto row = WeaponData::getWeaponData(w->weaponID);
        EXPECT_EQ(static_cast<int>(w->weaponEmiiterType), row->weaponType);
        EXPECT_EQ(static_cast<int>(w->weaponEquipmentID), (row->weaponModelID + 1) / 2);
        EXPECT_EQ(w->weaponGrade, WeaponGrade::D);
        // The equality works both ways: each mounted weapon must be bought, and a bought weapon
        // that is not on one of the three mounts fails as well.
        bool mounted = w->weaponNatureID == GameData::leftWeaponNatureID ||
                       w->weaponNatureID == GameData::rightWeaponNatureID ||
                       w->weaponNatureID == GameData::topWeaponNatureID;
        EXPECT_EQ(w->weaponBuyState == WeaponBuyState::IsBuy, mounted);
    }
    for (const auto& c : PlayerSpecialEquipData::DataPlayerSpecialEquip) {
        EXPECT_EQ(c->specialEquipID, SpecialEquipData::findSpecialEquipID(c->groupID, 1)) << "chip " << c->groupID;
        EXPECT_EQ(c->gradeID, 1);
        EXPECT_EQ(c->buyState, c->groupID == 1 ? 1 : 0);
    }
    // The starting robot can win level 1: it is bought and its mounts carry bought weapons.
    EXPECT_EQ(GameData::currentPlayerRobot->buyState, 1);
    // Rows must have an unLockGrade of at least 1, so this pins the starting robot's to exactly 1.
    EXPECT_LE(PlayerData::getPlayerData(GameData::currentPlayerRobot->playerID)->unLockGrade, 1);
}
