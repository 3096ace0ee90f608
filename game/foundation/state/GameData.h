// Global game state between battles. Every setter of a stored field writes its preference key
// at once; init() runs the whole start-up load.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "foundation/data/GameTypes.h"
#include "foundation/data/SavedProgress.h"

// The global state of GameData with its defaults, the one place they are written.
struct GameDataState {
    // Sizes the reward array and bounds the loops over the numbered reward keys. If it is raised,
    // a save that already has the marker reads the added rewards as 0.
    static constexpr int CHAPTERREWARDCOUNT = 36;

    UIName gameUIName = UIName::Main;
    // The experience left towards the next grade, not a lifetime total: AddExperience subtracts
    // each threshold it passes.
    int experienceNum = 0;
    // Held at MAXGRADE or below by AddGrade and by the load; neither enforces a lower bound.
    int gradeNum = 1;
    // The starting balance, which stands until a GOLDNUM key is stored.
    int goldNum = 5000;
    int diamondNum = 0;
    // The highest chapter accepted by the load and by setCurrentChapterNum. It is not read from
    // the preferences.
    int nChapterCount = 12;
    int currentChapterNum = 1;
    // Null until loadCurrentRecords runs. Only playerLevelID is kept in the preferences, and the
    // record is found again from it.
    std::shared_ptr<PlayerLevelStruct> currentPlayerLevel;
    int playerLevelID = 1;
    int playerRobotID = 1;
    std::shared_ptr<PlayerRobotStruct> currentPlayerRobot;
    std::shared_ptr<PlayerSpecialEquipStruct> currentPlayerSpecialEquip;
    int playerSpecialEquipGroupID = 1;
    // One id per emitter, each with its own key. They are separate from currentWeanponNature,
    // which holds a single record for whichever emitter is selected.
    int leftWeaponNatureID = 1;
    int rightWeaponNatureID = 15;
    int topWeaponNatureID = 1;
    // Starts at the enumerator whose value is 0. It is not stored, so each process begins there.
    EmitterPosition currentEmitterPosition = static_cast<EmitterPosition>(0);
    // After a load this is the weapon of the robot's first group; later it is the last weapon
    // given to setCurrentWeanponNature.
    std::shared_ptr<PlayerWeapon> currentWeanponNature;
    MoneyType shopMoneyType = MoneyType::Gold;
    bool isMusicOpen = true;
    bool isSoundOpen = true;
    bool isNotificationOpen = true;
    bool isShowShopSalePush = false;
    // The middle of the 0..1 range that the load accepts, and the value kept when a stored ratio
    // is refused on a first load.
    float screenSensitivityRatio = 0.5f;
    int isOverShowRate = 0;
    // In this and the other tutorial flags 1 means finished. They are ints because they are stored
    // and read back as such.
    int isOverNewPlayerLeadEnterGame = 0;
    int isOverNewPlayerLeadEnterLevelTwo = 0;
    int isOverNewPlayerLeadEnterLevelThree = 0;
    int isOverNewPlayerLeadWalk = 0;
    int isOverNewPlayerLeadGun = 0;
    int isOverNewPlayerLeadMissile = 0;
    int isOverNewPlayerLeadFire = 0;
    int isOverNewPlayerLeadRotate = 0;
    int isOverNewPlayerLeadLaser = 0;
    int isOverNewPlayerLeadRobotBuy = 0;
    // Starts as finished, so with no stored key this step counts as done; the weapon upgrade flag
    // below does the same.
    int isOverNewPlayerLeadRobotUpgrade = 1;
    int isOverNewPlayerLeadWeaponBuy = 0;
    int isOverNewPlayerLeadWeaponUpgrade = 1;
    // The braces zero every slot. Reward number n is in slot n - 1.
    std::array<int, CHAPTERREWARDCOUNT> chapterRewardObtainState{};
    // Not stored; loadCurrentRecords also puts it back to 0.
    float timeShowFullScreenSmall = 0.0f;
    float startGameTime = 0.0f;
    // Only 0 and 1 pass the setter, and a first start begins with 1.
    int lastTimeGameResult = 1;
    int victorySuccessCount = 0;

    // Compares member by member. The shared_ptr members are equal only when they point to the same
    // object, so two records with the same contents but loaded separately make the states differ.
    bool operator==(const GameDataState&) const = default;
};

// Gives static access to one GameDataState through references that share its field names.
// resetState assigns into that same object, so the references stay bound and show the defaults at
// once. Writing through a reference changes memory only; the stored keys follow when a setter is
// used.
class GameData {
    // constinit has this ready before any dynamic initialiser runs, so other static objects may
    // read it while they are built. It must be declared ahead of the references, whose
    // initialisers name it.
    static inline constinit GameDataState state_{};

public:
    // The cap for gradeNum. At this grade AddExperience still consumes whole thresholds, but the
    // grade stays.
    static constexpr int MAXGRADE = 40;
    static constexpr int CHAPTERREWARDCOUNT = GameDataState::CHAPTERREWARDCOUNT;
    static constexpr int ROBOTMAXGRADE = 10;

    // The fields by their own names: GameData::goldNum is state_.goldNum.
    static inline constinit UIName& gameUIName = state_.gameUIName;
    // A new field in GameDataState needs its own reference here to be written as GameData::name,
    // because state_ is private and state() is read-only.
    static inline constinit int& experienceNum = state_.experienceNum;
    static inline constinit int& gradeNum = state_.gradeNum;
    static inline constinit int& goldNum = state_.goldNum;
    static inline constinit int& diamondNum = state_.diamondNum;
    static inline constinit int& nChapterCount = state_.nChapterCount;
    static inline constinit int& currentChapterNum = state_.currentChapterNum;
    static inline constinit std::shared_ptr<PlayerLevelStruct>& currentPlayerLevel = state_.currentPlayerLevel;
    static inline constinit int& playerLevelID = state_.playerLevelID;
    static inline constinit int& playerRobotID = state_.playerRobotID;
    static inline constinit std::shared_ptr<PlayerRobotStruct>& currentPlayerRobot = state_.currentPlayerRobot;
    static inline constinit std::shared_ptr<PlayerSpecialEquipStruct>& currentPlayerSpecialEquip =
        state_.currentPlayerSpecialEquip;
    static inline constinit int& playerSpecialEquipGroupID = state_.playerSpecialEquipGroupID;
    static inline constinit int& leftWeaponNatureID = state_.leftWeaponNatureID;
    static inline constinit int& rightWeaponNatureID = state_.rightWeaponNatureID;
    static inline constinit int& topWeaponNatureID = state_.topWeaponNatureID;
    static inline constinit EmitterPosition& currentEmitterPosition = state_.currentEmitterPosition;
    static inline constinit std::shared_ptr<PlayerWeapon>& currentWeanponNature = state_.currentWeanponNature;
    static inline constinit MoneyType& shopMoneyType = state_.shopMoneyType;
    static inline constinit bool& isMusicOpen = state_.isMusicOpen;
    static inline constinit bool& isSoundOpen = state_.isSoundOpen;
    static inline constinit bool& isNotificationOpen = state_.isNotificationOpen;
    static inline constinit bool& isShowShopSalePush = state_.isShowShopSalePush;
    static inline constinit float& screenSensitivityRatio = state_.screenSensitivityRatio;
    static inline constinit int& isOverShowRate = state_.isOverShowRate;
    static inline constinit int& isOverNewPlayerLeadEnterGame = state_.isOverNewPlayerLeadEnterGame;
    static inline constinit int& isOverNewPlayerLeadEnterLevelTwo = state_.isOverNewPlayerLeadEnterLevelTwo;
    static inline constinit int& isOverNewPlayerLeadEnterLevelThree = state_.isOverNewPlayerLeadEnterLevelThree;
    static inline constinit int& isOverNewPlayerLeadWalk = state_.isOverNewPlayerLeadWalk;
    static inline constinit int& isOverNewPlayerLeadGun = state_.isOverNewPlayerLeadGun;
    static inline constinit int& isOverNewPlayerLeadMissile = state_.isOverNewPlayerLeadMissile;
    static inline constinit int& isOverNewPlayerLeadFire = state_.isOverNewPlayerLeadFire;
    static inline constinit int& isOverNewPlayerLeadRotate = state_.isOverNewPlayerLeadRotate;
    static inline constinit int& isOverNewPlayerLeadLaser = state_.isOverNewPlayerLeadLaser;
    static inline constinit int& isOverNewPlayerLeadRobotBuy = state_.isOverNewPlayerLeadRobotBuy;
    static inline constinit int& isOverNewPlayerLeadRobotUpgrade = state_.isOverNewPlayerLeadRobotUpgrade;
    static inline constinit int& isOverNewPlayerLeadWeaponBuy = state_.isOverNewPlayerLeadWeaponBuy;
    static inline constinit int& isOverNewPlayerLeadWeaponUpgrade = state_.isOverNewPlayerLeadWeaponUpgrade;
    static inline constinit std::array<int, CHAPTERREWARDCOUNT>& chapterRewardObtainState =
        state_.chapterRewardObtainState;
    static inline constinit float& timeShowFullScreenSmall = state_.timeShowFullScreenSmall;
    static inline constinit float& startGameTime = state_.startGameTime;
    static inline constinit int& lastTimeGameResult = state_.lastTimeGameResult;
    static inline constinit int& victorySuccessCount = state_.victorySuccessCount;

    // The start-up load: design tables and level layouts, saved missions, the four saved files,
    // analytics flags, quality, preference keys, the day check, the current records. False
    // (after an error line naming the resource, line and column) when design data is malformed.
    static bool init();
    // Back to the built-in defaults, as in a new process (the tables and files are kept).
    static void resetState() { state_ = GameDataState{}; }
    // Returns a view of the live state, not a snapshot: later changes show through it, so copy it
    // to compare before and after.
    static const GameDataState& state() { return state_; }
    // Reads the preference keys over the current values (a step of init).
    static void loadPreferences();
    // Looks up the current level, robot, weapon and chip records (the last step of init).
    static void loadCurrentRecords();

    static void OpenMusic();
    static void CloseMusic();
    static void OpenSound();
    static void CloseSound();
    static void OpenNotification();
    static void CloseNotification();
    static void setOpenShowShopSalePush();
    static void setCloseShowShopSalePush();
    static void setScreenSensitivityRatio(float ratio);

    // A result above MAXGRADE is lowered to it, and the outcome is stored even when the grade did
    // not change.
    static void AddGrade(int n);
    static void ReduceGrade(int n);
    static void AddGold(int n);
    // Charges n when the balance covers it (n >= 0); true when it charged.
    static bool ReduceGold(int n);
    static void AddDiamond(int n);
    static bool ReduceDiamond(int n);
    // Ignores n of 0 or less, and may raise the grade several times in one call.
    static void AddExperience(int n);
    static void ReduceExperience(int n);

    // Keeps a share of the record passed in, not a copy, so later edits to that record are visible
    // here too.
    static void setCurrentPlayerLevel(const std::shared_ptr<PlayerLevelStruct>& level);
    static void setCurrentPlayerRobot(const std::shared_ptr<PlayerRobotStruct>& robot);
    static void setCurrentEmitterPosition(EmitterPosition position);
    static void setCurrentWeanponNature(const std::shared_ptr<PlayerWeapon>& weapon);
    static void setCurrentPlayerSpecialEquip(const std::shared_ptr<PlayerSpecialEquipStruct>& chip);
    static void setCurrentChapterNum(int c);
    // index runs from 1 to CHAPTERREWARDCOUNT and other values are ignored; obtain is stored as
    // given.
    static void setChapterRewardObtainState(int index, int obtain);
    static void setLastTimeGameResult(int r);
    static void setGameSucccess();
    // Ends the run of wins counted by setGameSucccess. Neither of them touches lastTimeGameResult,
    // which has its own setter.
    static void setGameFail();

    static void setOverShowRate();
    // Sets only its own flag in memory, though it stores the walk, fire, rotate, gun and missile
    // keys as well.
    static void setOverNewPlayerLeadEnterGame();
    static void setOverNewPlayerLeadWalk();
    static void setOverNewPlayerLeadFire();
    static void setOverNewPlayerLeadRotate();
    static void setOverNewPlayerLeadGun();
    static void setOverNewPlayerLeadMissile();
    static void setOverNewPlayerLeadLaser();
    static void setOverNewPlayerLeadWeaponBuy();
    static void setOverNewPlayerLeadWeaponUpgrade();
    static void setOverNewPlayerLeadRobotBuy();
    static void setOverNewPlayerLeadRobotUpgrade();
    static void setOverNewPlayerLeadEnterLevelTwo();
    static void setOverNewPlayerLeadEnterLevelThree();

    // The index is not checked here; the callers in GameData.cpp keep it within
    // 1..CHAPTERREWARDCOUNT.
    static std::string chapterRewardKey(int index);  // "CHAPTERREWARDOBTAINSTATE" + index
};
