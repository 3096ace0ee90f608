// Global game state between battles. Every setter of a stored field writes its preference key
// at once; init() runs the whole start-up load.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "foundation/GameTypes.h"
#include "foundation/SavedProgress.h"

class GameData {
public:
    static constexpr int MAXGRADE = 40;
    static constexpr int CHAPTERREWARDCOUNT = 36;
    static constexpr int ROBOTMAXGRADE = 10;

    static inline UIName gameUIName = UIName::Main;
    static inline int experienceNum = 0;
    static inline int gradeNum = 1;
    static inline int goldNum = 5000;
    static inline int diamondNum = 0;
    static inline int nChapterCount = 12;
    static inline int currentChapterNum = 1;
    static inline std::shared_ptr<PlayerLevelStruct> currentPlayerLevel;
    static inline int playerLevelID = 1;
    static inline int playerRobotID = 1;
    static inline std::shared_ptr<PlayerRobotStruct> currentPlayerRobot;
    static inline std::shared_ptr<PlayerSpecialEquipStruct> currentPlayerSpecialEquip;
    static inline int playerSpecialEquipGroupID = 1;
    static inline int leftWeaponNatureID = 1;
    static inline int rightWeaponNatureID = 15;
    static inline int topWeaponNatureID = 1;
    static inline EmitterPosition currentEmitterPosition = static_cast<EmitterPosition>(0);
    static inline std::shared_ptr<PlayerWeapon> currentWeanponNature;
    static inline MoneyType shopMoneyType = MoneyType::Gold;
    static inline bool isMusicOpen = true;
    static inline bool isSoundOpen = true;
    static inline bool isNotificationOpen = true;
    static inline bool isShowShopSalePush = false;
    static inline float screenSensitivityRatio = 0.5f;
    static inline int isOverShowRate = 0;
    static inline int isOverNewPlayerLeadEnterGame = 0;
    static inline int isOverNewPlayerLeadEnterLevelTwo = 0;
    static inline int isOverNewPlayerLeadEnterLevelThree = 0;
    static inline int isOverNewPlayerLeadWalk = 0;
    static inline int isOverNewPlayerLeadGun = 0;
    static inline int isOverNewPlayerLeadMissile = 0;
    static inline int isOverNewPlayerLeadFire = 0;
    static inline int isOverNewPlayerLeadRotate = 0;
    static inline int isOverNewPlayerLeadLaser = 0;
    static inline int isOverNewPlayerLeadRobotBuy = 0;
    static inline int isOverNewPlayerLeadRobotUpgrade = 1;
    static inline int isOverNewPlayerLeadWeaponBuy = 0;
    static inline int isOverNewPlayerLeadWeaponUpgrade = 1;
    static inline std::array<int, CHAPTERREWARDCOUNT> chapterRewardObtainState{};
    static inline float timeShowFullScreenSmall = 0.0f;
    static inline float startGameTime = 0.0f;
    static inline int lastTimeGameResult = 1;
    static inline int victorySuccessCount = 0;

    // The start-up load: design tables and level layouts, saved missions, the four saved files,
    // analytics flags, quality, preference keys, the day check, the current records. False
    // (after an error line naming the resource, line and column) when design data is malformed.
    static bool init();
    // Back to the built-in defaults, as in a new process (the tables and files are kept).
    static void resetState();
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

    static void AddGrade(int n);
    static void ReduceGrade(int n);
    static void AddGold(int n);
    static void ReduceGold(int n);
    static void AddDiamond(int n);
    static void ReduceDiamond(int n);
    static void AddExperience(int n);
    static void ReduceExperience(int n);

    static void setCurrentPlayerLevel(const std::shared_ptr<PlayerLevelStruct>& level);
    static void setCurrentPlayerRobot(const std::shared_ptr<PlayerRobotStruct>& robot);
    static void setCurrentEmitterPosition(EmitterPosition position);
    static void setCurrentWeanponNature(const std::shared_ptr<PlayerWeapon>& weapon);
    static void setCurrentPlayerSpecialEquip(const std::shared_ptr<PlayerSpecialEquipStruct>& chip);
    static void setCurrentChapterNum(int c);
    static void setChapterRewardObtainState(int index, int obtain);
    static void setLastTimeGameResult(int r);
    static void setGameSucccess();
    static void setGameFail();

    static void setOverShowRate();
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

    static std::string chapterRewardKey(int index);  // "CHAPTERREWARDOBTAINSTATE" + index
};
