/*
 * Holds the player's progress and options as static state, loads them at start-up and writes
 * changes back to PlayerPrefs. init works in a fixed order: tables and saved records first, then
 * the preference keys, whose ids are checked against those records, then the lookup of the current
 * records by those ids. After that the setters change memory and, for stored fields other than
 * five tutorial steps, write the matching key in the same call. Those five keys are written
 * together by setOverNewPlayerLeadEnterGame. Changes that span several keys are grouped in a
 * Commit::Scope.
 */
#include "foundation/state/GameData.h"

#include <cstdint>
#include <limits>

#include "base/Log.h"
#include "foundation/data/DesignTables.h"
#include "foundation/data/LevelData.h"
#include "foundation/data/Saturating.h"
#include "foundation/state/FoundationHooks.h"
#include "foundation/state/GlobalData.h"
#include "platform/PlayerPrefs.h"
#include "platform/Commit.h"

using namespace hv;

namespace {

// Serves both as the marker key and as the prefix of the numbered reward keys. Changing it would
// leave stored rewards unread, and the next load would seed zeros.
constexpr const char* kChapterRewardMarker = "CHAPTERREWARDOBTAINSTATE";

// Reports a tutorial step to analytics and writes no preference, so a setter whose flag must
// survive a restart needs its own PlayerPrefs write.
void guideEvent(FlurryGuideNameID name) {
    FoundationHooks::call(FoundationHooks::flurryRecord, FlurryTitleID::Guide, static_cast<int>(name), 0);
}

// An absent key leaves the field alone, so the built-in default stands: without GOLDNUM a first
// start keeps 5000 gold.
void readInt(const char* key, int& field) {
    if (PlayerPrefs::hasKey(key)) field = PlayerPrefs::getInt(key, field);
}

// A stored id outside its table falls back to its default.
void checkId(const char* key, int& field, int low, int high, int fallback) {
    // Both bounds are valid: with 12 chapters, 12 passes and 13 becomes the fallback. An empty
    // table gives the range 1..0, which no id meets.
    if (field >= low && field <= high) return;
    Log::warning(str("preference ", key, " holds ", field, ", outside ", low, "..", high, "; ", fallback, " is used"));
    field = fallback;
}

}  // namespace

std::string GameData::chapterRewardKey(int index) { return str(kChapterRewardMarker, index); }

bool GameData::init() {
    // The chain stops at the first failure, so the tables after it stay unloaded and no preference
    // has been read yet.
    bool tables = PlayerData::init() && WeaponData::init() && LevelData::init() && SevenDayData::init() &&
                  SpecialEquipData::init() && LevelExperience::init() && AIData::init() && BossWeaponData::init() &&
                  PriceDiamondData::init() && PriceGoldData::init() && TaskData::init() && StarAwardData::init() &&
                  LevelData::checkLevelInfoFiles();
    if (!tables) return false;
    FoundationHooks::call(FoundationHooks::taskControlInit);
    // These records must be loaded before loadPreferences, which takes the upper bound of the
    // stored ids from their table sizes. With the tables still empty, valid ids would be replaced
    // by their fallbacks.
    bool saves = PlayerWeaponData::init() && PlayerRobotData::init() && PlayerLevelData::init() &&
                 PlayerSpecialEquipData::init();
    if (!saves) return false;
    FoundationHooks::call(FoundationHooks::flurryInit);
    GlobalData::init();
    loadPreferences();
    FoundationHooks::call(FoundationHooks::dateTimeInit);
    // Needs the ids already read and checked, because it finds the records by them.
    loadCurrentRecords();
    return true;
}

void GameData::loadPreferences() {
    // Only a stored 1 means on; another number turns the music off, and a missing key keeps the
    // current value.
    if (PlayerPrefs::hasKey("ISMUSICOPEN")) isMusicOpen = PlayerPrefs::getInt("ISMUSICOPEN") == 1;
    if (PlayerPrefs::hasKey("ISSOUNDOPEN")) isSoundOpen = PlayerPrefs::getInt("ISSOUNDOPEN") == 1;
    // Unlike music and sound, a missing key sets this to true whatever the field held before. The
    // hook is told the status on every load, even with nothing stored.
    isNotificationOpen = PlayerPrefs::hasKey("ISNOTIFICATIONOPEN") ? PlayerPrefs::getInt("ISNOTIFICATIONOPEN") == 1 : true;
    FoundationHooks::call(FoundationHooks::setNotificationStatus, isNotificationOpen);
    // Any nonzero number counts as on here, while the switches above need exactly 1: a stored 2
    // reads as on here and as off there.
    if (PlayerPrefs::hasKey("ISSHOWSHOPSALEPUSH")) isShowShopSalePush = PlayerPrefs::getInt("ISSHOWSHOPSALEPUSH") != 0;
    if (PlayerPrefs::hasKey("SCREENSENSITIVITYRATIO")) {
        // A NaN fails both comparisons below, so it also takes the warning branch and the current
        // ratio stays.
        const float stored = PlayerPrefs::getFloat("SCREENSENSITIVITYRATIO", screenSensitivityRatio);
        // The pause panel's slider runs from 0 to 1; anything else would spin or freeze the aim.
        if (stored >= 0.0f && stored <= 1.0f) {
            screenSensitivityRatio = stored;
        } else {
            Log::warning(str("preference SCREENSENSITIVITYRATIO holds ", stored, ", outside 0..1; ",
                             screenSensitivityRatio, " is used"));
        }
    }

    readInt("GOLDNUM", goldNum);
    readInt("DIAMONDNUM", diamondNum);
    readInt("GRADENUM", gradeNum);
    readInt("EXPERIENCENUM", experienceNum);
    readInt("PLAYERSPECIALEQUIPGROUPID", playerSpecialEquipGroupID);
    readInt("PLAYERROBOTID", playerRobotID);
    readInt("CURRENTCHAPTERNUM", currentChapterNum);
    readInt("PLAYERLEVELID", playerLevelID);

    // The key without a number tells whether the rewards were ever seeded. When it exists, a
    // single missing reward key simply reads as 0.
    if (PlayerPrefs::hasKey(kChapterRewardMarker)) {
        // Reward numbers start at 1 and array slots at 0: reward 1 is in slot 0 and reward 36 in
        // slot 35.
        for (int i = 1; i <= CHAPTERREWARDCOUNT; ++i)
            chapterRewardObtainState[static_cast<size_t>(i - 1)] = PlayerPrefs::getInt(chapterRewardKey(i), 0);
    } else {
        // The marker goes last: a start killed half-way finds no marker and seeds again.
        Commit::Scope change;
        for (int i = 1; i <= CHAPTERREWARDCOUNT; ++i) {
            chapterRewardObtainState[static_cast<size_t>(i - 1)] = 0;
            PlayerPrefs::setInt(chapterRewardKey(i), 0);
        }
        PlayerPrefs::setInt(kChapterRewardMarker, 1);
    }

    readInt("VICTORYSUCCESSCOUNT", victorySuccessCount);
    readInt("LASTTIMEGAMERESULT", lastTimeGameResult);
    readInt("LEFTWEAPONNATUREID", leftWeaponNatureID);
    readInt("RIGHTWEAPONNATUREID", rightWeaponNatureID);
    readInt("TOPWEAPONNATUREID", topWeaponNatureID);
    readInt("ISOVERSHOWRATE", isOverShowRate);
    readInt("ISOVERNEWPLAYERLEADENTERGAME", isOverNewPlayerLeadEnterGame);
    readInt("ISOVERNEWPLAYERLEADWALK", isOverNewPlayerLeadWalk);
    readInt("ISOVERNEWPLAYERLEADFIRE", isOverNewPlayerLeadFire);
    readInt("ISOVERNEWPLAYERLEADROTATE", isOverNewPlayerLeadRotate);
    readInt("ISOVERNEWPLAYERLEADGUN", isOverNewPlayerLeadGun);
    readInt("ISOVERNEWPLAYERLEADLASER", isOverNewPlayerLeadLaser);
    readInt("ISOVERNEWPLAYERLEADMISSILE", isOverNewPlayerLeadMissile);
    readInt("ISOVERNEWPLAYERLEADROBOTBUY", isOverNewPlayerLeadRobotBuy);
    readInt("ISOVERNEWPLAYERLEADROBOTUPGRADE", isOverNewPlayerLeadRobotUpgrade);
    readInt("ISOVERNEWPLAYERLEADWEAPONBUY", isOverNewPlayerLeadWeaponBuy);
    readInt("ISOVERNEWPLAYERLEADWEAPONUPGRADE", isOverNewPlayerLeadWeaponUpgrade);
    readInt("ISOVERNEWPLAYERLEADENTERLEVELTWO", isOverNewPlayerLeadEnterLevelTwo);
    readInt("ISOVERNEWPLAYERLEADENTERLEVELTHREE", isOverNewPlayerLeadEnterLevelThree);

    // Ids that name nothing fall back to their defaults (nothing is written).
    checkId("PLAYERLEVELID", playerLevelID, 1, static_cast<int>(PlayerLevelData::DataPlayerLevel.size()), 1);
    // The table size serves as the highest id, so these checks rely on ids numbered from 1 without
    // gaps.
    checkId("PLAYERROBOTID", playerRobotID, 1, static_cast<int>(PlayerRobotData::DataPlayerRobot.size()), 1);
    checkId("PLAYERSPECIALEQUIPGROUPID", playerSpecialEquipGroupID, 1,
            static_cast<int>(PlayerSpecialEquipData::DataPlayerSpecialEquip.size()), 1);
    // One range serves all three emitters. The fallbacks repeat the defaults of GameDataState: 15
    // for the right weapon, 1 for the other two.
    int natures = static_cast<int>(PlayerWeaponData::DataPlayerWeapon.size());
    checkId("LEFTWEAPONNATUREID", leftWeaponNatureID, 1, natures, 1);
    checkId("RIGHTWEAPONNATUREID", rightWeaponNatureID, 1, natures, 15);
    checkId("TOPWEAPONNATUREID", topWeaponNatureID, 1, natures, 1);
    checkId("CURRENTCHAPTERNUM", currentChapterNum, 1, nChapterCount, 1);
    // No grade passes the cap (a grade below 1 is the setters' own doing and stays).
    if (gradeNum > MAXGRADE) {
        Log::warning(str("preference GRADENUM holds ", gradeNum, ", above the highest grade; ", MAXGRADE, " is used"));
        gradeNum = MAXGRADE;
    }
}

void GameData::loadCurrentRecords() {
    currentPlayerLevel = PlayerLevelData::getPlayerLevelData(playerLevelID);
    currentPlayerRobot = PlayerRobotData::getPlayerRobotData(playerRobotID);
    // The weapon comes from the robot's first weapon group, not from the left, right or top weapon
    // ids, so the robot must be looked up first. Without a robot the weapon is null.
    currentWeanponNature =
        currentPlayerRobot ? PlayerWeaponData::getPlayerWeaponData(currentPlayerRobot->weaponGroupID1) : nullptr;
    currentPlayerSpecialEquip = PlayerSpecialEquipData::getPlayerSpecialEquipData(playerSpecialEquipGroupID);
    timeShowFullScreenSmall = 0.0f;
}

// --- switches ---

void GameData::OpenMusic() {
    isMusicOpen = true;
    PlayerPrefs::setInt("ISMUSICOPEN", 1);
    // The flag and key are set before the hook runs, so a handler that reads isMusicOpen already
    // sees true.
    FoundationHooks::call(FoundationHooks::playMusic);
}

void GameData::CloseMusic() {
    isMusicOpen = false;
    PlayerPrefs::setInt("ISMUSICOPEN", 0);
    FoundationHooks::call(FoundationHooks::stopMusic);
}

void GameData::OpenSound() {
    // No hook is called for sound: this changes only the flag and its key.
    isSoundOpen = true;
    PlayerPrefs::setInt("ISSOUNDOPEN", 1);
}

void GameData::CloseSound() {
    isSoundOpen = false;
    PlayerPrefs::setInt("ISSOUNDOPEN", 0);
}

void GameData::OpenNotification() {
    isNotificationOpen = true;
    FoundationHooks::call(FoundationHooks::setNotificationStatus, true);
    PlayerPrefs::setInt("ISNOTIFICATIONOPEN", 1);
}

void GameData::CloseNotification() {
    isNotificationOpen = false;
    FoundationHooks::call(FoundationHooks::setNotificationStatus, false);
    PlayerPrefs::setInt("ISNOTIFICATIONOPEN", 0);
}

void GameData::setOpenShowShopSalePush() {
    isShowShopSalePush = true;
    PlayerPrefs::setInt("ISSHOWSHOPSALEPUSH", 1);
}

void GameData::setCloseShowShopSalePush() {
    isShowShopSalePush = false;
    PlayerPrefs::setInt("ISSHOWSHOPSALEPUSH", 0);
}

// Callers must pass a ratio from 0 to 1. It is not checked here, and the next load refuses a
// stored value outside that range.
void GameData::setScreenSensitivityRatio(float ratio) {
    screenSensitivityRatio = ratio;
    PlayerPrefs::setFloat("SCREENSENSITIVITYRATIO", ratio);
}

// --- grade, money, experience ---

void GameData::AddGrade(int n) {
    // The sum saturates before the cap is applied, so a huge n cannot wrap to a negative grade and
    // slip under it. From grade 39, adding 5 gives 44, which becomes 40.
    gradeNum = saturatingAdd(gradeNum, n);
    if (gradeNum > MAXGRADE) gradeNum = MAXGRADE;
    PlayerPrefs::setInt("GRADENUM", gradeNum);
}

void GameData::ReduceGrade(int n) {
    // The grade has no floor at 1: taking 3 from grade 1 stores -2, and loadPreferences keeps such
    // a value.
    gradeNum = saturatingSub(gradeNum, n);
    PlayerPrefs::setInt("GRADENUM", gradeNum);
}

void GameData::AddGold(int n) {
    // Saturating keeps a balance near the largest int from wrapping round to a negative one.
    goldNum = saturatingAdd(goldNum, n);
    PlayerPrefs::setInt("GOLDNUM", goldNum);
}

bool GameData::ReduceGold(int n) {
    // A refused charge changes and writes nothing. With 5000 gold, a charge of 5000 leaves 0 and
    // returns true, while 5001 returns false; a charge of 0 succeeds.
    if (n < 0 || goldNum < n) return false;
    goldNum = saturatingSub(goldNum, n);
    PlayerPrefs::setInt("GOLDNUM", goldNum);
    return true;
}

void GameData::AddDiamond(int n) {
    diamondNum = saturatingAdd(diamondNum, n);
    PlayerPrefs::setInt("DIAMONDNUM", diamondNum);
}

// Follows the rules of ReduceGold, so a caller should hand over the purchase only when this
// returns true.
bool GameData::ReduceDiamond(int n) {
    if (n < 0 || diamondNum < n) return false;
    diamondNum = saturatingSub(diamondNum, n);
    PlayerPrefs::setInt("DIAMONDNUM", diamondNum);
    return true;
}

// Turns experience into grades: each threshold reached is subtracted and raises the grade by one,
// and the rest stays in experienceNum. If grades 2, 3 and 4 needed 100, 200 and 300, then 350
// points at grade 1 with none held would give grade 3 with 50 left.
void GameData::AddExperience(int n) {
    if (n <= 0) return;
    Commit::Scope change;  // the grades reached and the experience left, as one
    experienceNum = saturatingAdd(experienceNum, n);
    // The row of the grade above the current one (none above the largest int).
    auto rowAbove = [] {
        // Adding 1 to the largest int would be signed overflow, which is undefined, so that case
        // yields null and ends the loop.
        return gradeNum < std::numeric_limits<int>::max() ? LevelExperience::getLevelExperienceData(gradeNum + 1)
                                                          : nullptr;
    };
    auto next = rowAbove();
    // The loop ends when the next grade has no row or no positive threshold.
    while (next && next->experienceNum > 0 && experienceNum >= next->experienceNum) {
        // With a threshold of 100 and 350 points, the remainder is 50, the same as three
        // subtractions would leave.
        if (gradeNum == MAXGRADE) {
            // At the cap the grade no longer rises and the same threshold repeats: consume
            // it in one step rather than one stored grade per step.
            experienceNum %= next->experienceNum;
            AddGrade(1);
            break;
        }
        // A grade above the cap (a broken store) is lowered to the cap by AddGrade.
        experienceNum -= next->experienceNum;
        AddGrade(1);
        // The lookup must follow AddGrade, since it reads gradeNum; done earlier, it would charge
        // the same threshold twice.
        next = rowAbove();
    }
    PlayerPrefs::setInt("EXPERIENCENUM", experienceNum);
}

void GameData::ReduceExperience(int n) {
    // With less than n held nothing is taken, and the grade stays as it is either way.
    if (experienceNum < n) return;
    experienceNum = saturatingSub(experienceNum, n);
    PlayerPrefs::setInt("EXPERIENCENUM", experienceNum);
}

// --- current records ---

void GameData::setCurrentPlayerLevel(const std::shared_ptr<PlayerLevelStruct>& level) {
    // A null record is ignored, so the record, its id and the stored key keep describing the same
    // level. The robot, weapon and chip setters follow the same rule.
    if (!level) return;
    currentPlayerLevel = level;
    playerLevelID = level->levelID;
    PlayerPrefs::setInt("PLAYERLEVELID", playerLevelID);
}

void GameData::setCurrentPlayerRobot(const std::shared_ptr<PlayerRobotStruct>& robot) {
    if (!robot) return;
    currentPlayerRobot = robot;
    // The key keeps the groupID, which loadCurrentRecords passes to getPlayerRobotData on the next
    // start.
    playerRobotID = robot->groupID;
    PlayerPrefs::setInt("PLAYERROBOTID", playerRobotID);
}

// Must be called before setCurrentWeanponNature, which picks the id and key to write by this
// position. The position itself is not stored.
void GameData::setCurrentEmitterPosition(EmitterPosition position) { currentEmitterPosition = position; }

void GameData::setCurrentWeanponNature(const std::shared_ptr<PlayerWeapon>& weapon) {
    if (!weapon) return;
    currentWeanponNature = weapon;
    // Only the id of the selected emitter follows the new weapon: with Right selected, weapon 7
    // sets rightWeaponNatureID to 7 and leaves the left and top ids. A position outside the three
    // changes the current record and stores nothing.
    switch (currentEmitterPosition) {
        case EmitterPosition::Left:
            leftWeaponNatureID = weapon->weaponNatureID;
            PlayerPrefs::setInt("LEFTWEAPONNATUREID", leftWeaponNatureID);
            break;
        case EmitterPosition::Right:
            rightWeaponNatureID = weapon->weaponNatureID;
            PlayerPrefs::setInt("RIGHTWEAPONNATUREID", rightWeaponNatureID);
            break;
        case EmitterPosition::Top:
            topWeaponNatureID = weapon->weaponNatureID;
            PlayerPrefs::setInt("TOPWEAPONNATUREID", topWeaponNatureID);
            break;
        default:
            break;
    }
}

void GameData::setCurrentPlayerSpecialEquip(const std::shared_ptr<PlayerSpecialEquipStruct>& chip) {
    if (!chip) return;
    currentPlayerSpecialEquip = chip;
    playerSpecialEquipGroupID = chip->groupID;
    PlayerPrefs::setInt("PLAYERSPECIALEQUIPGROUPID", playerSpecialEquipGroupID);
}

void GameData::setCurrentChapterNum(int c) {
    // A chapter out of range is dropped, not clamped: with 12 chapters, 13 leaves the current one
    // in place.
    if (c < 1 || c > nChapterCount) return;
    currentChapterNum = c;
    PlayerPrefs::setInt("CURRENTCHAPTERNUM", c);
}

void GameData::setChapterRewardObtainState(int index, int obtain) {
    // Keeps index - 1 inside the array; an index of 0 would turn into a huge size_t.
    if (index < 1 || index > CHAPTERREWARDCOUNT) return;
    Commit::Scope change;
    chapterRewardObtainState[static_cast<size_t>(index - 1)] = obtain;
    // Without the marker the next load would seed all rewards with 0 and lose this one, so both
    // keys are written in one scope.
    PlayerPrefs::setInt(kChapterRewardMarker, 1);
    PlayerPrefs::setInt(chapterRewardKey(index), obtain);
}

void GameData::setLastTimeGameResult(int r) {
    if (r != 0 && r != 1) return;
    lastTimeGameResult = r;
    PlayerPrefs::setInt("LASTTIMEGAMERESULT", r);
}

void GameData::setGameSucccess() {
    // Counts wins in a row, since setGameFail puts it back to 0: win, win, fail, win leaves 1.
    victorySuccessCount = saturatingAdd(victorySuccessCount, 1);
    PlayerPrefs::setInt("VICTORYSUCCESSCOUNT", victorySuccessCount);
}

void GameData::setGameFail() {
    victorySuccessCount = 0;
    PlayerPrefs::setInt("VICTORYSUCCESSCOUNT", 0);
}

// --- tutorial flags ---

void GameData::setOverShowRate() {
    isOverShowRate = 1;
    PlayerPrefs::setInt("ISOVERSHOWRATE", 1);
}

void GameData::setOverNewPlayerLeadEnterGame() {
    isOverNewPlayerLeadEnterGame = 1;
    Commit::Scope change;
    // Stores the entry flag together with the five steps whose own setters change memory only.
    // Until this runs, a restart finds no new value for those steps.
    for (const char* key : {"ISOVERNEWPLAYERLEADENTERGAME", "ISOVERNEWPLAYERLEADWALK", "ISOVERNEWPLAYERLEADFIRE",
                            "ISOVERNEWPLAYERLEADROTATE", "ISOVERNEWPLAYERLEADGUN", "ISOVERNEWPLAYERLEADMISSILE"})
        PlayerPrefs::setInt(key, 1);
}

// Changes memory and reports the event but writes no key, as do the fire, rotate, gun and missile
// setters; setOverNewPlayerLeadEnterGame stores all five.
void GameData::setOverNewPlayerLeadWalk() {
    isOverNewPlayerLeadWalk = 1;
    guideEvent(FlurryGuideNameID::Over_Move);
}

void GameData::setOverNewPlayerLeadFire() {
    isOverNewPlayerLeadFire = 1;
    guideEvent(FlurryGuideNameID::Over_Fire);
}

void GameData::setOverNewPlayerLeadRotate() {
    isOverNewPlayerLeadRotate = 1;
    guideEvent(FlurryGuideNameID::Over_Rotate);
}

void GameData::setOverNewPlayerLeadGun() {
    isOverNewPlayerLeadGun = 1;
    guideEvent(FlurryGuideNameID::Over_Gun);
}

void GameData::setOverNewPlayerLeadMissile() {
    isOverNewPlayerLeadMissile = 1;
    guideEvent(FlurryGuideNameID::Over_Missile);
}

void GameData::setOverNewPlayerLeadLaser() {
    isOverNewPlayerLeadLaser = 1;
    // The laser step is not in the batch written by setOverNewPlayerLeadEnterGame, so it must
    // store its own key.
    PlayerPrefs::setInt("ISOVERNEWPLAYERLEADLASER", 1);
}

void GameData::setOverNewPlayerLeadWeaponBuy() {
    isOverNewPlayerLeadWeaponBuy = 1;
    guideEvent(FlurryGuideNameID::Over_BuyLaser);
    PlayerPrefs::setInt("ISOVERNEWPLAYERLEADWEAPONBUY", 1);
}

void GameData::setOverNewPlayerLeadWeaponUpgrade() {
    isOverNewPlayerLeadWeaponUpgrade = 1;
    PlayerPrefs::setInt("ISOVERNEWPLAYERLEADWEAPONUPGRADE", 1);
}

void GameData::setOverNewPlayerLeadRobotBuy() {
    isOverNewPlayerLeadRobotBuy = 1;
    guideEvent(FlurryGuideNameID::Over_BuyRobot);
    PlayerPrefs::setInt("ISOVERNEWPLAYERLEADROBOTBUY", 1);
}

void GameData::setOverNewPlayerLeadRobotUpgrade() {
    // The flag starts at 1 by default, so this changes it only if a stored key or other code had
    // set it to 0.
    isOverNewPlayerLeadRobotUpgrade = 1;
    PlayerPrefs::setInt("ISOVERNEWPLAYERLEADROBOTUPGRADE", 1);
}

void GameData::setOverNewPlayerLeadEnterLevelTwo() {
    isOverNewPlayerLeadEnterLevelTwo = 1;
    PlayerPrefs::setInt("ISOVERNEWPLAYERLEADENTERLEVELTWO", 1);
}

void GameData::setOverNewPlayerLeadEnterLevelThree() {
    isOverNewPlayerLeadEnterLevelThree = 1;
    PlayerPrefs::setInt("ISOVERNEWPLAYERLEADENTERLEVELTHREE", 1);
}
