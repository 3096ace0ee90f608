/*
 * Turns game events into title, name and value strings and passes them to
 * Platform::FlurryLogEventMap. FlurryRecord picks a recorder by title; the recorder checks its
 * arguments, looks up the strings in parallel tables and calls send. Arguments out of range are
 * dropped silently. First plays, first wins and player grades are sent once, guarded by flags in
 * memory that are mirrored in PlayerPrefs. init must load those flags before events are recorded,
 * or events sent in an earlier run go out again.
 */
#include "foundation/platform/FlurryRecordControl.h"

#include "base/Log.h"
#include "foundation/platform/Platform.h"
#include "foundation/state/FoundationHooks.h"
#include "platform/PlayerPrefs.h"

using namespace hv;

namespace {
// The initializer runs for its side effect of filling the hooks; the bool only gives it something
// to initialise. The record hook passes a FlurryTitleID, which selects the header's overload that
// casts to int.
const bool registered = [] {
    FoundationHooks::flurryInit = [] { FlurryRecordControl::init(); };
    FoundationHooks::flurryRecord = [](FlurryTitleID t, int name, int value) {
        FlurryRecordControl::FlurryRecord(t, name, value);
    };
    return true;
}();

// FlurryRecord casts plain ints to the name enums, so an enum value here may lie outside its
// enumerators. Both ends are checked for that reason.
template <class E>
bool inList(E e, const std::vector<std::string>& list) {
    int i = static_cast<int>(e);
    return i >= 0 && i < static_cast<int>(list.size());
}

// Indexes without a bounds check, so the caller must have validated e first, by inList or a check
// of its own. A negative value would become a huge index.
template <class E>
const std::string& at(const std::vector<std::string>& list, E e) {
    return list[static_cast<size_t>(e)];
}

std::vector<std::string> guideValues(const std::vector<std::string>& names) {
    std::vector<std::string> v;
    for (const std::string& n : names) v.push_back(n + "_Value");
    return v;
}
}  // namespace

const std::string FlurryRecordControl::strFlurryLevelTitle = "Level";
const std::string FlurryRecordControl::strFlurryStarsTitle = "Stars";
const std::string FlurryRecordControl::strFlurryPlayerLevelTitle = "PlayerLevel";
const std::string FlurryRecordControl::strFlurryChargeTitle = "Charge";
const std::string FlurryRecordControl::strFlurryStoreTitle = "Store";
const std::string FlurryRecordControl::strFlurryLTOTitle = "LTO";
const std::string FlurryRecordControl::strFlurryViewTitle = "View";
const std::string FlurryRecordControl::strFlurryGuideTitle = "Guide";

// The position in each table is the numeric value of the matching enum, so names, values and
// enumerators must keep the same order. A value ending in an underscore is a prefix for a number:
// Level_Win at level 7 gives "Level_Win_7".
const std::vector<std::string> FlurryRecordControl::strFlurryLevelName = {
    "Level_Start", "Level_FirstWin", "Level_FirstPlay", "Level_Win", "Level_Fail", "Level_Pause"};
const std::vector<std::string> FlurryRecordControl::strFlurryLevelValue = {
    "Level_Start_", "Level_FirstWin_", "Level_FirstPlay_", "Level_Win_", "Level_Fail_", "Level_Pause_"};
const std::vector<std::string> FlurryRecordControl::strFlurryStarsName = {"Stars_One_Level", "Stars_Two_Level",
                                                                          "Stars_Three_Level"};
const std::vector<std::string> FlurryRecordControl::strFlurryStarsValue = {"Stars_One_Level_", "Stars_Two_Level_",
                                                                           "Stars_Three_Level_"};
const std::string FlurryRecordControl::strFlurryPlayerLevelName = "Player_Level";
const std::string FlurryRecordControl::strFlurryPlayerLevelValue = "Player_Level_";
const std::vector<std::string> FlurryRecordControl::strFlurryChargeName = {"Coin_Buy", "Diamond_Buy"};
const std::vector<std::string> FlurryRecordControl::strFlurryChargeValue = {"Coin_Pack_", "Diamond_Pack_"};
const std::vector<std::string> FlurryRecordControl::strFlurryStoreName = {
    "Robot_Purchase", "Gun_Purchase", "Laser_Purchase", "Missile_Purchase", "SpecialEquip_Purchase"};
const std::vector<std::string> FlurryRecordControl::strFlurryStoreValue = {
    "Item_Character_", "Item_Gun_", "Item_Laser_", "Item_Missile_", "Item_SpecialEquip_"};
// The first three values are complete strings; just the last is a prefix that takes a level.
// FlurryLTORecord handles the two kinds separately.
const std::vector<std::string> FlurryRecordControl::strFlurryLTOName = {"LTO_Show", "LTO_Buy", "LTO_Success",
                                                                        "LTO_Success_Level"};
const std::vector<std::string> FlurryRecordControl::strFlurryLTOValue = {"LTO_Show_Value", "LTO_Buy_Value",
                                                                         "LTO_Success_Value", "LTO_Success_Level_"};
// Here only "Daily_Bonus_" is a prefix, completed with the day number.
const std::vector<std::string> FlurryRecordControl::strFlurryViewName = {"MoreGame_Click", "Daily_Bonus", "Ads_Show"};
const std::vector<std::string> FlurryRecordControl::strFlurryViewValue = {"MoreGame_Click_Value", "Daily_Bonus_",
                                                                          "Ads_Show_Value"};
const std::vector<std::string> FlurryRecordControl::strFlurryGuideName = {
    "Enter_Game",     "Over_Move",     "Over_Rotate",    "Over_Gun",       "Over_Missile",   "Over_Fire",
    "Over_BuyLaser",  "Over_BuyRobot", "Enter_Level_1",  "Finish_Level_1", "Enter_Level_2",  "Finish_Level_2",
    "Enter_Level_3",  "Finish_Level_3", "Enter_Level_5", "Finish_Level_5", "Enter_Level_8",  "Finish_Level_8"};
// Must stay below strFlurryGuideName: variables in one source file are initialised in order of
// definition, and this one reads the finished name list. "Enter_Game" becomes "Enter_Game_Value".
const std::vector<std::string> FlurryRecordControl::strFlurryGuideValue = guideValues(strFlurryGuideName);

// Preference keys count from 1 while the arrays count from 0, so "LEVELFIRSTWIN1" fills entry 0
// and "LEVELFIRSTWIN60" entry 59. A missing key reads as 0, meaning not yet sent.
void FlurryRecordControl::init() {
    for (int k = 1; k <= LEVEL_COUNT; ++k) {
        size_t i = static_cast<size_t>(k - 1);
        levelFirstPlay[i] = PlayerPrefs::getInt(str("LEVELFIRSTPLAY", k), 0);
        levelFirstWin[i] = PlayerPrefs::getInt(str("LEVELFIRSTWIN", k), 0);
        playerLevels[i] = PlayerPrefs::getInt(str("PLAYERLEVELS", k), 0);
    }
    enterGame = PlayerPrefs::getInt("ENTERGAME", 0);
}

void FlurryRecordControl::send(const std::string& title, const std::string& name, const std::string& value) {
    Platform::FlurryLogEventMap(title, name, value);
}

// The casts are not checked here; each recorder rejects bad ids itself. Title 2 ignores the name
// id and title 7 ignores the value. An unknown title is only logged.
void FlurryRecordControl::FlurryRecord(int flurryTitleID, int flurryNameID, int flurryValueID) {
    switch (flurryTitleID) {
        case 0: FlurryLevelRecord(static_cast<FlurryLevelNameID>(flurryNameID), flurryValueID); break;
        case 1: FlurrStarsRecord(flurryNameID, flurryValueID); break;
        case 2: FlurryPlayerLevelRecord(flurryValueID); break;
        case 3: FlurryChargeRecord(static_cast<FlurryChargeNameID>(flurryNameID), flurryValueID); break;
        case 4: FlurryStoreRecord(static_cast<FlurryStoreNameID>(flurryNameID), flurryValueID); break;
        case 5: FlurryLTORecord(static_cast<FlurryLTONameID>(flurryNameID), flurryValueID); break;
        case 6: FlurryViewRecord(static_cast<FlurryViewNameID>(flurryNameID), flurryValueID); break;
        case 7: FlurryGuideRecord(static_cast<FlurryGuideNameID>(flurryNameID)); break;
        default: Log::debug("Something bad has happened"); break;
    }
}

// One call can send several events. The first Level_Win for level 2 sends "Level_Win_2",
// "Level_FirstWin_2" and the Finish_Level_2 guide event, then "LTO_Success_Level_2" if a purchase
// was recorded. A later win there sends just "Level_Win_2".
void FlurryRecordControl::FlurryLevelRecord(FlurryLevelNameID name, int level) {
    // This check also keeps i within the flag arrays, which hold LEVEL_COUNT entries.
    if (level < 1 || level > LEVEL_COUNT || !inList(name, strFlurryLevelName)) return;
    size_t i = static_cast<size_t>(level - 1);
    auto firstWin = [&] {
        if (levelFirstWin[i]) return;
        send(strFlurryLevelTitle, at(strFlurryLevelName, FlurryLevelNameID::Level_FirstWin),
             str(at(strFlurryLevelValue, FlurryLevelNameID::Level_FirstWin), level));
        // The array entry stops a repeat in this run and the preference stops it in later runs, so
        // both must be set.
        levelFirstWin[i] = 1;
        PlayerPrefs::setInt(str("LEVELFIRSTWIN", level), 1);
        switch (level) {
            case 2: FlurryGuideRecord(FlurryGuideNameID::Finish_Level_2); break;
            case 3: FlurryGuideRecord(FlurryGuideNameID::Finish_Level_3); break;
            case 5: FlurryGuideRecord(FlurryGuideNameID::Finish_Level_5); break;
            case 8: FlurryGuideRecord(FlurryGuideNameID::Finish_Level_8); break;
            default: break;
        }
        // Tests that the key exists, whatever its value; FlurryLTORecord writes it on LTO_Success.
        // Sitting behind the first-win guard, this reports a level only if it is first won after
        // the purchase.
        if (PlayerPrefs::hasKey("ISPURCHASESUCCESS")) FlurryLTORecord(FlurryLTONameID::LTO_Success_Level, level);
    };
    auto firstPlay = [&] {
        // Same guard as for first wins, with its own flags, so a level's first play and its
        // Enter_Level guide event go out together once.
        if (levelFirstPlay[i]) return;
        send(strFlurryLevelTitle, at(strFlurryLevelName, FlurryLevelNameID::Level_FirstPlay),
             str(at(strFlurryLevelValue, FlurryLevelNameID::Level_FirstPlay), level));
        PlayerPrefs::setInt(str("LEVELFIRSTPLAY", level), 1);
        levelFirstPlay[i] = 1;
        switch (level) {
            case 1: FlurryGuideRecord(FlurryGuideNameID::Enter_Level_1); break;
            case 2: FlurryGuideRecord(FlurryGuideNameID::Enter_Level_2); break;
            case 3: FlurryGuideRecord(FlurryGuideNameID::Enter_Level_3); break;
            case 5: FlurryGuideRecord(FlurryGuideNameID::Enter_Level_5); break;
            case 8: FlurryGuideRecord(FlurryGuideNameID::Enter_Level_8); break;
            default: break;
        }
    };
    // Direct requests for the two first-time events pass through the same guards as those derived
    // from a win or a start. The other names are sent on each call, ahead of any first-time event
    // they bring about.
    switch (name) {
        case FlurryLevelNameID::Level_FirstWin: firstWin(); break;
        case FlurryLevelNameID::Level_FirstPlay: firstPlay(); break;
        default:
            send(strFlurryLevelTitle, at(strFlurryLevelName, name), str(at(strFlurryLevelValue, name), level));
            if (name == FlurryLevelNameID::Level_Win) firstWin();
            if (name == FlurryLevelNameID::Level_Start) firstPlay();
            break;
    }
}

// Takes a plain index instead of an enum: name 2 at level 7 sends "Stars_Three_Level" with
// "Stars_Three_Level_7".
void FlurryRecordControl::FlurrStarsRecord(int name, int level) {
    if (level < 1 || level > LEVEL_COUNT || name < 0 || name >= static_cast<int>(strFlurryStarsName.size())) return;
    send(strFlurryStarsTitle, at(strFlurryStarsName, name), str(at(strFlurryStarsValue, name), level));
}

// Each grade is reported once. LEVEL_COUNT serves as the upper limit here too, because
// playerLevels has that size.
void FlurryRecordControl::FlurryPlayerLevelRecord(int grade) {
    if (grade < 1 || grade > LEVEL_COUNT) return;
    size_t i = static_cast<size_t>(grade - 1);
    if (playerLevels[i]) return;
    send(strFlurryPlayerLevelTitle, strFlurryPlayerLevelName, str(strFlurryPlayerLevelValue, grade));
    playerLevels[i] = 1;
    PlayerPrefs::setInt(str("PLAYERLEVELS", grade), 1);
}

void FlurryRecordControl::FlurryChargeRecord(FlurryChargeNameID name, int pack) {
    if (pack < 1 || pack > 6 || !inList(name, strFlurryChargeName)) return;
    send(strFlurryChargeTitle, at(strFlurryChargeName, name), str(at(strFlurryChargeValue, name), pack));
}

// Maps an item id to the number in the event value. Lasers and missiles have ids that continue
// past other items, so an offset is subtracted: laser 9 gives "Item_Laser_1" and missile 16 gives
// "Item_Missile_2". The other kinds keep their id.
void FlurryRecordControl::FlurryStoreRecord(FlurryStoreNameID name, int id) {
    int low = 0, high = -1, offset = 0;
    switch (name) {
        case FlurryStoreNameID::Robot_Purchase: low = 2, high = 6; break;
        case FlurryStoreNameID::Gun_Purchase: low = 2, high = 8; break;
        case FlurryStoreNameID::Laser_Purchase: low = 9, high = 14, offset = 8; break;
        case FlurryStoreNameID::Missile_Purchase: low = 16, high = 20, offset = 14; break;
        case FlurryStoreNameID::SpecialEquip_Purchase: low = 2, high = 8; break;
        // An unknown name leaves here, so the table lookups below need no inList check.
        default: return;
    }
    // Ids outside the range of their kind send nothing, for example robot 1, laser 8 or missile
    // 15.
    if (id < low || id > high) return;
    send(strFlurryStoreTitle, at(strFlurryStoreName, name), str(at(strFlurryStoreValue, name), id - offset));
}

void FlurryRecordControl::FlurryLTORecord(FlurryLTONameID name, int level) {
    if (!inList(name, strFlurryLTOName)) return;
    // Remembered across runs; from now on firstWin adds an LTO_Success_Level event.
    if (name == FlurryLTONameID::LTO_Success) PlayerPrefs::setInt("ISPURCHASESUCCESS", 1);
    // The level matters for this name alone; the others ignore it and send their fixed value.
    if (name == FlurryLTONameID::LTO_Success_Level) {
        if (level < 1 || level > LEVEL_COUNT) return;
        send(strFlurryLTOTitle, at(strFlurryLTOName, name), str(at(strFlurryLTOValue, name), level));
        return;
    }
    send(strFlurryLTOTitle, at(strFlurryLTOName, name), at(strFlurryLTOValue, name));
}

void FlurryRecordControl::FlurryViewRecord(FlurryViewNameID name, int day) {
    if (!inList(name, strFlurryViewName)) return;
    // The day is limited to 1 to 7 for this name only. Ads_Show with day 0 is still sent, as
    // "Ads_Show_Value".
    if (name == FlurryViewNameID::Daily_Bonus) {
        if (day < 1 || day > 7) return;
        send(strFlurryViewTitle, at(strFlurryViewName, name), str(at(strFlurryViewValue, name), day));
        return;
    }
    send(strFlurryViewTitle, at(strFlurryViewName, name), at(strFlurryViewValue, name));
}

// Has no repeat guard of its own. The level guide events are sent once because firstWin and
// firstPlay call this behind their flags; a direct call sends each time.
void FlurryRecordControl::FlurryGuideRecord(FlurryGuideNameID name) {
    if (!inList(name, strFlurryGuideName)) return;
    const std::string& n = at(strFlurryGuideName, name);
    const std::string& v = at(strFlurryGuideValue, name);
    send(strFlurryGuideTitle, n, v);
    Log::debug(strFlurryGuideTitle + n + v);
}
