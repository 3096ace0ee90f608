// Analytics events: title, name and value strings built from fixed tables and handed to the
// platform bridge's sink. Some events are sent once per level or grade, remembered in the
// preference store.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "foundation/data/GameTypes.h"

enum class FlurryLevelNameID : int { Level_Start = 0, Level_FirstWin, Level_FirstPlay, Level_Win, Level_Fail, Level_Pause };
enum class FlurryStarsNameID : int { Stars_One_Level = 0, Stars_Two_Level, Stars_Three_Level };
enum class FlurryPlayerLevelNameID : int { Player_Level = 0 };
enum class FlurryChargeNameID : int { Coin_Buy = 0, Diamond_Buy };
enum class FlurryStoreNameID : int { Robot_Purchase = 0, Gun_Purchase, Laser_Purchase, Missile_Purchase, SpecialEquip_Purchase };
enum class FlurryLTONameID : int { LTO_Show = 0, LTO_Buy, LTO_Success, LTO_Success_Level };
enum class FlurryViewNameID : int { MoreGame_Click = 0, Daily_Bonus, Ads_Show };

class FlurryRecordControl {
public:
    static constexpr int LEVEL_COUNT = 60;

    static const std::string strFlurryLevelTitle, strFlurryStarsTitle, strFlurryPlayerLevelTitle, strFlurryChargeTitle,
        strFlurryStoreTitle, strFlurryLTOTitle, strFlurryViewTitle, strFlurryGuideTitle;
    static const std::vector<std::string> strFlurryLevelName, strFlurryLevelValue;
    static const std::vector<std::string> strFlurryStarsName, strFlurryStarsValue;
    static const std::string strFlurryPlayerLevelName, strFlurryPlayerLevelValue;
    static const std::vector<std::string> strFlurryChargeName, strFlurryChargeValue;
    static const std::vector<std::string> strFlurryStoreName, strFlurryStoreValue;
    static const std::vector<std::string> strFlurryLTOName, strFlurryLTOValue;
    static const std::vector<std::string> strFlurryViewName, strFlurryViewValue;
    static const std::vector<std::string> strFlurryGuideName, strFlurryGuideValue;

    // Entry k - 1 is 1 once the event of level (or grade) k was sent.
    static inline std::array<int, LEVEL_COUNT> levelFirstPlay{};
    static inline std::array<int, LEVEL_COUNT> levelFirstWin{};
    static inline std::array<int, LEVEL_COUNT> playerLevels{};
    static inline int enterGame = 0;
    static inline bool isPurchaseSuccess = false;

    static void init();
    // Dispatches by title (a FlurryTitleID value); name is an id of that title's name list.
    static void FlurryRecord(int flurryTitleID, int flurryNameID, int flurryValueID);
    static void FlurryRecord(FlurryTitleID title, int flurryNameID, int flurryValueID) {
        FlurryRecord(static_cast<int>(title), flurryNameID, flurryValueID);
    }

    static void FlurryLevelRecord(FlurryLevelNameID name, int level);
    static void FlurrStarsRecord(int name, int level);
    static void FlurryPlayerLevelRecord(int grade);
    static void FlurryChargeRecord(FlurryChargeNameID name, int pack);
    static void FlurryStoreRecord(FlurryStoreNameID name, int id);
    static void FlurryLTORecord(FlurryLTONameID name, int level);
    static void FlurryViewRecord(FlurryViewNameID name, int day);
    static void FlurryGuideRecord(FlurryGuideNameID name);

private:
    static void send(const std::string& title, const std::string& name, const std::string& value);
};
