/*
 * Turns a finished battle into stored rewards in two steps. battleFacts gathers what the live
 * battle objects and the current level record say into a plain struct; pay then works from that
 * struct, the level table and the saved record, without touching the battle objects. The split
 * needs battleFacts to run before the battle is reset or torn down. Each call of pay adds gold,
 * experience and win counts again, so a victory must be paid once.
 */
#include "battle_ui/VictoryAward.h"

#include <algorithm>

#include "base/Log.h"
#include "battle/RobotControl.h"
#include "battle_driver/GameController.h"
#include "battle_ui/DisplayMath.h"
#include "battle_ui/UIPlayPause.h"
#include "enemies/NPCDefense.h"
#include "foundation/data/DesignTables.h"
#include "foundation/data/LevelData.h"
#include "foundation/data/Saturating.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/platform/FlurryRecordControl.h"
#include "foundation/platform/TaskControl.h"
#include "foundation/state/GameData.h"
#include "platform/Commit.h"

using namespace hv;

namespace victoryAward {

// 25 with 50 percent gives 37.5 and so 37. A float holds every whole number only up to 16,777,216,
// so a larger amount can lose its last digits even at 0 percent.
int withBonus(int amount, int percent) {
    const float v = static_cast<float>(amount) * (static_cast<float>(percent) * 0.01f + 1.0f);
    return displayMath::wholePart(v);
}

VictoryFacts battleFacts(int rewardPercent, int experiencePercent) {
    VictoryFacts facts;
    const PlayerLevelStruct* record = GameData::currentPlayerLevel.get();
    facts.levelID = record ? record->levelID : 0;
    GameController* g = GameController::instance();
    std::shared_ptr<LevelStruct> row = LevelData::getLevelData(facts.levelID);
    // The running battle's mode comes first, then the level table's, and WipeOut when neither is
    // there.
    facts.mode = g ? g->currentLevelMode : row ? row->currentLevelMode : LevelMode::WipeOut;
    // From the wiring to the end, less the pause panel's total: the hold under the loading screen
    // is play time here.
    facts.goals.playGameTime = g ? g->endTime - g->startTime - UIPlayPause::pauseTime : 0.0f;
    facts.goals.seaAiNum = g ? g->seaCount : 0;
    // Without a robot the ratio keeps the default of StarGoalState; the same goes for the building
    // fields below when there is no building.
    if (RobotControl* r = RobotControl::instance())
        facts.goals.robotBloodRatio = displayMath::ratio(r->currentBloodNum, r->maxBloodNum);
    if (g && g->currentLevelMode == LevelMode::Defense)
        if (NPCDefense* d = g->npcDefense.get()) {
            facts.goals.defenseLevel = true;
            facts.goals.buildingBloodRatio = displayMath::ratio(d->currentBloodNum, d->maxBloodNum);
        }
    facts.rewardPercent = rewardPercent;
    facts.experiencePercent = experiencePercent;
    return facts;
}

VictoryAward pay(const VictoryFacts& facts) {
    VictoryAward award;
    std::shared_ptr<PlayerLevelStruct> record = PlayerLevelData::getPlayerLevelData(facts.levelID);
    std::shared_ptr<LevelStruct> row = LevelData::getLevelData(facts.levelID);
    // Taken before AddExperience, which can raise the grade. It is filled in ahead of the check
    // below, so an unpaid award also carries the present grade.
    award.gradeBefore = award.gradeAfter = GameData::gradeNum;
    if (!row || !record) {
        Log::warning(str("victory: level ", facts.levelID, " has no row in the level table or no saved record; ",
                         "nothing is paid"));
        return award;
    }
    award.paid = true;
    // Lives until the function returns, which puts the writes below into one compound change; a
    // write moved above it would be stored apart. The unpaid return comes earlier and opens no
    // change.
    Commit::Scope change;
    // The first wins close their tutorials for good, in the same change as the payout.
    if (facts.levelID == 1 && GameData::isOverNewPlayerLeadEnterGame == 0) GameData::setOverNewPlayerLeadEnterGame();
    if (facts.levelID == 2 && GameData::isOverNewPlayerLeadEnterLevelTwo == 0)
        GameData::setOverNewPlayerLeadEnterLevelTwo();

    const int goalType[2] = {row->evaluateOneType, row->evaluateTwoType};
    const int goalNum[2] = {row->evaluateOneNum, row->evaluateTwoNum};
    // Copied before the loop, because gaining a star changes the record these are read from.
    const bool held[2] = {record->isGetStarSecond != 0, record->isGetStarThird != 0};
    void (*const gain[2])(const std::shared_ptr<PlayerLevelStruct>&) = {&PlayerLevelData::gainStarSecond,
                                                                        &PlayerLevelData::gainStarThird};
    for (size_t i = 0; i < 2; ++i) {
        award.goalText[i] = starConditions::text(goalType[i], goalNum[i]);
        const bool metNow = starConditions::met(goalType[i], goalNum[i], facts.goals);
        // Winning alone is worth one star. With the first goal met now and the second held from an
        // earlier win the award is 3 stars, and only the first goal's star is newly gained.
        award.starEarned[i] = starCounts(metNow, held[i]);
        if (metNow && !held[i]) gain[i](record);  // saved with the level's stars below
        if (award.starEarned[i]) ++award.stars;
    }

    award.gold = withBonus(row->rewardGoldNum, facts.rewardPercent);
    GameData::AddGold(award.gold);
    award.experience = withBonus(row->baseExperienceNum, facts.experiencePercent);
    GameData::AddExperience(award.experience);
    // Read only after the experience went in, so levelUp() sees the rise.
    award.gradeAfter = GameData::gradeNum;

    PlayerLevelData::AddGrade(record, award.stars);
    // A level with no record after it unlocks nothing.
    if (std::shared_ptr<PlayerLevelStruct> next = PlayerLevelData::getPlayerLevelData(facts.levelID + 1))
        PlayerLevelData::unLockLevel(next, 1);

    TaskControl::setOverLevelNum(countUp(TaskControl::overLevelNum));
    // A win counts once in the total above and once for its mode; a mode not listed counts in the
    // total alone.
    switch (facts.mode) {
        case LevelMode::WipeOut: TaskControl::setOverWipeOutNum(countUp(TaskControl::overWipeOutNum)); break;
        case LevelMode::Defense: TaskControl::setOverDefenseNum(countUp(TaskControl::overDefenseNum)); break;
        case LevelMode::Snipe: TaskControl::setOverSnipeNum(countUp(TaskControl::overSnipeNum)); break;
        case LevelMode::Boss: TaskControl::setOverBossNum(countUp(TaskControl::overBossNum)); break;
        default: break;
    }
    GameData::setLastTimeGameResult(1);
    GameData::setGameSucccess();
    // The chapter of the level this win unlocks (the next one: a win of level 5 opens chapter 2),
    // at most 12 and never lower than the present one: a replay of an earlier level leaves it.
    const int chapter = std::min(12, std::max(GameData::currentChapterNum, facts.levelID / 5 + 1));
    // Written only when it moves: replaying level 3 while in chapter 4 gives max(4, 1) = 4 and
    // stores nothing.
    if (chapter != GameData::currentChapterNum) GameData::setCurrentChapterNum(chapter);

    FlurryRecordControl::FlurryRecord(FlurryTitleID::Level, static_cast<int>(FlurryLevelNameID::Level_Win),
                                      facts.levelID);
    FlurryRecordControl::FlurryRecord(FlurryTitleID::PlayerLevel, 0, GameData::gradeNum);
    // One to three stars are recorded as 0 to 2.
    FlurryRecordControl::FlurryRecord(FlurryTitleID::Stars, award.stars - 1, facts.levelID);
    Log::info(str("victory: level ", facts.levelID, " stars ", award.stars, " gold ", award.gold, " experience ",
                  award.experience, " play time ", facts.goals.playGameTime, " s, level ", facts.levelID + 1,
                  " unlocked, chapter ", GameData::currentChapterNum));
    return award;
}

}  // namespace victoryAward
