// The four saved-progress files in the persistent-data folder (levels, robots, weapons, chips).
// Each is read once at start-up (seeded from its resource copy when missing, kept aside and
// reseeded when it was read but cannot give its records, left untouched when it cannot be read)
// and rewritten whole, atomically, after every change. A saved value the game cannot use is
// replaced, with a warning, by a safe one; the rest of the file loads as stored.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/data/DesignTables.h"
#include "foundation/data/GameTypes.h"

struct PlayerLevelStruct {
    int levelID = 0;
    int isUnlock = 0;  // set when not 0, as the flags below
    int grade = 0;     // best star count: read as min(grade, 3) stars, none when negative
    int isGetStarSecond = 0;
    int isGetStarThird = 0;
};

struct PlayerRobotStruct {
    int groupID = 0;
    int gradeID = 0;
    int playerID = 0;  // robot-table row of this group at this grade
    int weaponNum = 0;  // the top mount is built when it exceeds 2
    int weaponGroupID1 = 0;  // the weapon in edit at start-up
    int weaponGroupID2 = 0;  // carried and stored; nothing reads them
    int weaponGroupID3 = 0;
    int buyState = 0;  // WeaponBuyState
};

struct PlayerWeapon {
    int weaponNatureID = 0;  // 1..8 guns, 9..14 lasers, 15..20 launchers
    int weaponID = 0;  // weapon-table row at the current grade
    WeaponEmitterType weaponEmiiterType = WeaponEmitterType::GunEmitter;
    WeaponEquipmentID weaponEquipmentID = WeaponEquipmentID::One;
    WeaponGrade weaponGrade = WeaponGrade::D;
    WeaponBuyState weaponBuyState = WeaponBuyState::NoBuy;
};

struct PlayerSpecialEquipStruct {
    int groupID = 0;
    int specialEquipID = 0;  // chip-table row at the current grade
    int gradeID = 0;
    int buyState = 0;
};

// What the four files share: locating, reading, seeding, keeping a damaged file aside, saving.
// A save goes through hv::Commit: inside a compound change it is stored with the change's other
// files and preference keys; one that could not be stored stays pending there and is stored with
// the next change, at the app's pause and at exit.
class SavedFile {
public:
    // seedCopy: the text is the resource copy, the game's own data, where a value outside its range
    // is a fault; in a saved file such a value is replaced (see the classes' parse).
    using Parse = bool (*)(const std::string& source, const std::string& plainText, bool seedCopy);
    struct State {
        // The file exists but could not be read (permissions, an I/O error, a link, not a regular
        // file): it is left as it is and not written this session.
        bool writeBlocked = false;
    };
    // Loads fileName: reads and parses the saved file (or the content that a change of the last
    // run left pending). When it is missing, parses the resource copy "GameData/<fileName>" and
    // saves it; when it was read but cannot give its records (or is larger than any save), keeps
    // it aside first; when it cannot be read, uses the resource copy without saving. False only
    // when the resource copy itself is missing or malformed.
    static bool load(const std::string& fileName, std::string& originData, Parse parse, bool (*save)(),
                     State& state);
    // Stores the plain text (scrambled); false when it could not be stored now.
    static bool write(const std::string& fileName, const std::string& originData, State& state);
    // Whether the file's last save is still pending.
    static bool unsaved(const std::string& fileName);
};

class PlayerLevelData {
public:
    static constexpr int nCount = 60;
    static constexpr const char* fileName = "PlayerLevelData";
    static constexpr const char* header = "关卡ID,是否解锁,等级,第二颗星, 第三颗星";
    static constexpr bool firstColumnRead = false;  // the level is its line's number
    // The columns by the names of the record's fields (state dumps name them so).
    static constexpr const char* fields[] = {"levelID", "isUnlock", "grade", "isGetStarSecond", "isGetStarThird"};

    static bool init();
    static bool loadData();
    static bool saveData();

    static std::shared_ptr<PlayerLevelStruct> getPlayerLevelData(int levelID);
    // The five records of a chapter 1..12; empty for any other chapter.
    static RecordList<PlayerLevelStruct> getPlayerLevelChapter(int chapterID, int beginLevelID, int length);
    // The sum of every level's grade as stored (the screens bound the stars they show).
    static int getStarsCount();
    static void unLockLevel(const std::shared_ptr<PlayerLevelStruct>& playerLevel, int isUnLock);
    static void gainStarSecond(const std::shared_ptr<PlayerLevelStruct>& playerLevel);
    static void gainStarThird(const std::shared_ptr<PlayerLevelStruct>& playerLevel);
    static void AddGrade(const std::shared_ptr<PlayerLevelStruct>& playerLevel, int grade);

    static bool parse(const std::string& source, const std::string& text, bool seedCopy = false);
    static inline std::string playerLevelOriginData;
    static inline RecordList<PlayerLevelStruct> DataPlayerLevel;
    static inline SavedFile::State state;
};

class PlayerRobotData {
public:
    static constexpr int nCount = 6;
    static constexpr const char* fileName = "PlayerRobotData";
    static constexpr const char* header = "机器人组ID,等级ID,机器人ID,武器数量,武器组ID1,武器组ID2,武器组ID3,是否购买";
    static constexpr bool firstColumnRead = true;  // the group, which must be its line's number
    static constexpr const char* fields[] = {"groupID",        "gradeID",        "playerID",       "weaponNum",
                                             "weaponGroupID1", "weaponGroupID2", "weaponGroupID3", "buyState"};

    static bool init();
    static bool loadData();
    static bool setSaveData();

    static std::shared_ptr<PlayerRobotStruct> getPlayerRobotData(int groupID);
    static RecordList<PlayerRobotStruct>& getPlayerRobot() { return DataPlayerRobot; }
    static void setBuyState(const std::shared_ptr<PlayerRobotStruct>& playerRobot);
    static void upgradeRobot(const std::shared_ptr<PlayerRobotStruct>& playerRobot);

    static bool parse(const std::string& source, const std::string& text, bool seedCopy = false);
    static inline std::string playerRobotOriginData;
    static inline RecordList<PlayerRobotStruct> DataPlayerRobot;
    static inline SavedFile::State state;
};

class PlayerWeaponData {
public:
    static constexpr int nCount = 20;
    static constexpr const char* fileName = "PlayerWeaponData";
    static constexpr const char* header = "武器组别ID, 武器ID, 武器类型, 武器装备ID,武器等级,是否购买";
    static constexpr bool firstColumnRead = false;  // the nature is its line's number
    static constexpr const char* fields[] = {"weaponNatureID",    "weaponID",    "weaponEmiiterType",
                                             "weaponEquipmentID", "weaponGrade", "weaponBuyState"};

    static bool init();
    static bool loadData();
    static bool setSaveData();

    static std::shared_ptr<PlayerWeapon> getPlayerWeaponData(int weaponNatureID);
    static RecordList<PlayerWeapon> getPlayerGunData();  // natures 1..8
    static RecordList<PlayerWeapon> getPlayerLaserData();  // 9..14
    static RecordList<PlayerWeapon> getPlayerMissileData();  // 15..20
    static void setBuyWeapon(const std::shared_ptr<PlayerWeapon>& playerWeapon);
    // Raises the grade below S and moves to the table row of the new grade; nothing when the
    // weapon is at S or the table has no row for the next grade.
    static void upgradeWeapon(const std::shared_ptr<PlayerWeapon>& playerWeapon);

    static bool parse(const std::string& source, const std::string& text, bool seedCopy = false);
    static inline std::string playerWeaponOriginData;
    static inline RecordList<PlayerWeapon> DataPlayerWeapon;
    static inline SavedFile::State state;
};

class PlayerSpecialEquipData {
public:
    static constexpr int nCount = 8;
    static constexpr const char* fileName = "PlayerSpecialEquipData";
    static constexpr const char* header = "芯片组ID, 芯片ID,等级ID,是否购买";
    static constexpr bool firstColumnRead = false;  // the group is its line's number
    static constexpr const char* fields[] = {"groupID", "specialEquipID", "gradeID", "buyState"};

    static bool init();
    static bool loadData();
    static bool saveData();

    static std::shared_ptr<PlayerSpecialEquipStruct> getPlayerSpecialEquipData(int groupID);
    static RecordList<PlayerSpecialEquipStruct>& getPlayerSpecialEquip() { return DataPlayerSpecialEquip; }
    static void setBuySpecialEquip(const std::shared_ptr<PlayerSpecialEquipStruct>& playerSpecialEquip);
    static void upgradeSpecialEquip(const std::shared_ptr<PlayerSpecialEquipStruct>& playerSpecialEquip);

    static bool parse(const std::string& source, const std::string& text, bool seedCopy = false);
    static inline std::string playerSpecialEquipOriginData;
    static inline RecordList<PlayerSpecialEquipStruct> DataPlayerSpecialEquip;
    static inline SavedFile::State state;
};
