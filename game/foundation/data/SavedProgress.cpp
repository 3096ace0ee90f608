#include "foundation/data/SavedProgress.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>

#include "base/Log.h"
#include "foundation/data/PublicTools.h"
#include "foundation/data/TableReader.h"
#include "platform/Application.h"
#include "platform/Commit.h"
#include "platform/File.h"

using namespace hv;

// --- SavedFile ---

namespace {
std::string storedName(const std::string& fileName) { return fileName + ".txt"; }

// The four are the only files of the data folder that a change may store or a journal name.
const bool ownFiles = [] {
    for (const char* name : {PlayerLevelData::fileName, PlayerRobotData::fileName, PlayerWeaponData::fileName,
                             PlayerSpecialEquipData::fileName})
        Commit::ownFile(storedName(name));
    return true;
}();
}  // namespace

bool SavedFile::load(const std::string& fileName, std::string& originData, Parse parse, bool (*save)(),
                     State& state) {
    state = State();
    // A change interrupted at the last run is completed first; what it could not write yet is
    // read from it.
    Commit::openDataFolder();
    const std::string path = PublicTools::getFileDataPathTxt(fileName);
    ReadResult file;
    if (std::optional<std::string> pending = Commit::pendingFile(storedName(fileName))) {
        file.status = ReadStatus::Ok;
        file.text = std::move(*pending);
    } else {
        file = File::read(Commit::folder(), storedName(fileName), true, readLimit::kSavedFile);
    }
    if (file.status == ReadStatus::Ok || file.status == ReadStatus::TooLarge) {
        std::optional<std::string> text;
        if (file.status == ReadStatus::Ok) {
            text = PublicTools::decodeStored(file.text);
            if (!text) Log::error(str(path, ": not a valid saved text"));
        }
        if (text && parse(path, *text, false)) {
            originData = std::move(*text);
            return true;
        }
        // Larger than any save: not read at all, and said in the one line below.
        const std::string tooLarge = file.status == ReadStatus::TooLarge ? str(" (", file.error, ")") : "";
        std::string why;
        if (auto aside = File::keepAside(Commit::folder(), storedName(fileName), &why)) {
            Log::warning(str(path, ": cannot be read back", tooLarge, "; kept aside as ", *aside, " and started anew"));
        } else {
            Log::error(str(path, ": cannot be read back", tooLarge, " nor moved aside (", why,
                           "); it is left as it is and this session's progress in it is not saved"));
            state.writeBlocked = true;
        }
    } else if (file.status == ReadStatus::Failed) {
        Log::error(str(path, ": cannot be read (", file.error,
                       "); it is left as it is, the game goes on from the new-game records and this session's "
                       "progress in it is not saved"));
        state.writeBlocked = true;
    } else if (fileName == PlayerRobotData::fileName) {
        Log::debug(str("Merrowin 2", Application::persistentDataPath(), fileName));
    }

    std::string resource = str("GameData/", fileName);
    std::string seed;
    if (!TableReader::loadResourceText(resource, seed)) return false;
    if (!parse(resource, seed, true)) return false;
    originData = std::move(seed);
    if (!state.writeBlocked) save();  // a file left alone is not a change of this session
    return true;
}

bool SavedFile::write(const std::string& fileName, const std::string& originData, State& state) {
    // A file left alone still takes the change, so that it stays unstored with the rest of it.
    if (state.writeBlocked) Commit::leaveFileAlone(storedName(fileName));
    auto scrambled = PublicTools::encode(originData);
    if (!scrambled) {
        Log::error(str(PublicTools::getFileDataPathTxt(fileName), ": text cannot be scrambled, not saved"));
        return false;
    }
    return Commit::storeFile(storedName(fileName), *scrambled);
}

bool SavedFile::unsaved(const std::string& fileName) { return Commit::filePending(storedName(fileName)); }

namespace {

// The records of a file's resource copy (a new game's), read on first need: the same record there
// stands in for a saved value the game cannot use.
template <class Rec>
class SeedCopy {
public:
    explicit SeedCopy(std::function<bool(RecordList<Rec>&)> read) : read_(std::move(read)) {}
    // Null when the resource copy cannot give record k (its own fault is said once).
    const Rec* record(int k) {
        if (!tried_) {
            tried_ = true;
            if (!read_(records_)) records_.clear();
        }
        return k >= 1 && k <= static_cast<int>(records_.size()) ? records_[static_cast<size_t>(k - 1)].get() : nullptr;
    }

private:
    std::function<bool(RecordList<Rec>&)> read_;
    RecordList<Rec> records_;
    bool tried_ = false;
};

// The group and grade of a design-table row (robots, weapons, chips); zeros when there is none.
struct RowOf {
    int group = 0;
    int grade = 0;
};

// Record k's fields. A field is read with read(); then each one whose meaning the game bounds
// goes through one of the checks below. In the resource copy (no seed) a value that fails its
// check is a fault of the game's own data. In a saved file it is replaced, with one warning, so
// that one stray value does not cost the player every other record; only when the resource copy
// cannot give the record is it a fault there too. A whole number too large for an int is a value
// the game cannot use, whatever the field.
template <class Rec>
class RangedFields {
public:
    RangedFields(TableRow& row, int k, SeedCopy<Rec>* seed) : row(row), k(k), seed_(seed) {}

    static bool within(int value, int low, int high) { return value >= low && value <= high; }

    // The column's number; 0 when it cannot be held, to be replaced by the check it goes through.
    int read(int column) {
        if (std::optional<int> v = row.heldInteger(column)) return *v;
        unheld_.emplace_back(column, std::string(TableReader::trim(row.text(column))));
        return 0;
    }

    // value when it lies in low..high, else safe(the seed's record k).
    template <class Safe>
    int ranged(int column, int value, int low, int high, const char* what, Safe&& safe) {
        return checked(column, value, what, within(value, low, high) ? "" : str("is outside ", low, "..", high), safe);
    }
    // value unless fault says what is wrong with it, else safe(the seed's record k); what names the
    // field in the warning.
    template <class Safe>
    int checked(int column, int value, const char* what, const std::string& fault, Safe&& safe) {
        if (!row.ok()) return value;
        if (std::optional<std::string> text = takeUnheld(column))
            return replace(column, str(what, " ", *text, " is past the integer range"), safe);
        if (fault.empty()) return value;
        return replace(column, str(what, " ", value, " ", fault), safe);
    }
    // The same, replaced by the seed's value of the same field.
    int ranged(int column, int value, int low, int high, const char* what, int Rec::*field) {
        return ranged(column, value, low, high, what, [field](const Rec& seed) { return seed.*field; });
    }
    // A value whose readers bound it themselves (a flag read as set when not 0, a star count read
    // through min and max): kept as stored, so the next save writes it back as it was; only one the
    // game cannot hold is replaced by the seed's value of the same field.
    int kept(int column, int value, const char* what, int Rec::*field) {
        return ranged(column, value, INT_MIN, INT_MAX, what, field);
    }
    // A bought flag, 0 or 1. The hangar reads any other value as bought, so that is what it stands
    // for: replacing it by 1 keeps every reader of the record agreeing.
    int bought(int column, int value, const char* what) {
        return ranged(column, value, 0, 1, what, [](const Rec&) { return 1; });
    }
    // A grade and the design-table row of that grade name each other. Each is usable when the table
    // has it for this record's group: a grade the group has, a row of the group (another group's row
    // would hand this record that one's stats). An unusable one is taken from the other where the
    // table has the pair (so the stats, the grade shown and the next upgrade agree), else from the
    // seed.
    template <class SeedGrade, class SeedRow>
    void gradeAndRow(int gradeColumn, int& grade, int rowColumn, int& rowID, int rows, RowOf (*rowOf)(int rowID),
                     int (*rowOfGrade)(int group, int grade), SeedGrade&& seedGrade, SeedRow&& seedRow) {
        auto tableHas = [&](int group, int g) { return within(rowOfGrade(group, g), 1, rows); };
        const RowOf stored = within(rowID, 1, rows) ? rowOf(rowID) : RowOf{};
        const bool rowUsable = stored.group == k;  // one that cannot be held reads as 0
        grade = checked(gradeColumn, grade, "grade",
                        tableHas(k, grade) ? "" : str("is not in the design table for group ", k), [&](const Rec& seed) {
                            return rowUsable && tableHas(k, stored.grade) ? stored.grade : seedGrade(seed);
                        });
        const std::string rowFault = !within(rowID, 1, rows) ? str("is outside 1..", rows)
                                     : !rowUsable            ? str("is of group ", stored.group, ", not ", k)
                                                             : "";
        rowID = checked(rowColumn, rowID, "design-table row", rowFault, [&](const Rec& seed) {
            const int linked = rowOfGrade(k, grade);
            return within(linked, 1, rows) ? linked : seedRow(seed);
        });
    }
    // Every field read went through a check: one that cannot be held and was not is a fault.
    void finish() {
        for (const auto& [column, text] : unheld_) row.fail(column, str(text, " is past the integer range"));
        unheld_.clear();
    }

    TableRow& row;
    const int k;

private:
    std::optional<std::string> takeUnheld(int column) {
        for (auto it = unheld_.begin(); it != unheld_.end(); ++it)
            if (it->first == column) {
                std::string text = std::move(it->second);
                unheld_.erase(it);
                return text;
            }
        return std::nullopt;
    }
    template <class Safe>
    int replace(int column, const std::string& fault, Safe&& safe) {
        const Rec* seed = seed_ ? seed_->record(k) : nullptr;
        if (!seed) {
            row.fail(column, fault);
            return 0;
        }
        const int replaced = safe(*seed);
        row.warn(column, str(fault, "; read as ", replaced));
        return replaced;
    }

    SeedCopy<Rec>* seed_;
    std::vector<std::pair<int, std::string>> unheld_;
};

// A file gives its records from lines 1 to count after the header; what follows is ignored. On a
// fault the live records stay as they were. fill(record, fields) reads record fields.k.
template <class Rec, class Fill>
bool parseRecords(const std::string& source, const std::string& text, int count, RecordList<Rec>& live,
                  SeedCopy<Rec>* seed, const Fill& fill) {
    RecordList<Rec> list;
    auto each = [&](Rec& r, TableRow& row, int k) {
        RangedFields<Rec> fields(row, k, seed);
        fill(r, fields);
        fields.finish();
    };
    if (!buildTableRecords<Rec>(source, text, count, list, each)) return false;
    live = std::move(list);
    return true;
}

// Reads a saved file's text, or (seedCopy) its resource copy's.
template <class Rec, class Fill>
bool parseSaved(const std::string& source, const std::string& text, bool seedCopy, const char* fileName, int count,
                RecordList<Rec>& live, const Fill& fill) {
    if (seedCopy) return parseRecords<Rec>(source, text, count, live, nullptr, fill);
    SeedCopy<Rec> seed([&](RecordList<Rec>& out) {
        const std::string resource = str("GameData/", fileName);
        std::string seedText;
        return TableReader::loadResourceText(resource, seedText) &&
               parseRecords<Rec>(resource, seedText, count, out, nullptr, fill);
    });
    return parseRecords<Rec>(source, text, count, live, &seed, fill);
}

RowOf robotRow(int rowID) {
    auto r = PlayerData::getPlayerData(rowID);
    return r ? RowOf{r->groupID, r->gradeID} : RowOf{};
}
RowOf weaponRow(int rowID) {
    auto r = WeaponData::getWeaponData(rowID);
    return r ? RowOf{r->groupID, r->gradeID} : RowOf{};
}
RowOf chipRow(int rowID) {
    auto r = SpecialEquipData::getSpecialEquipData(rowID);
    return r ? RowOf{r->groupID, r->gradeID} : RowOf{};
}

}  // namespace

// --- PlayerLevelData ---

bool PlayerLevelData::init() {
    return SavedFile::load(fileName, playerLevelOriginData, &parse, &saveData, state);
}

bool PlayerLevelData::loadData() { return parse(fileName, playerLevelOriginData); }

bool PlayerLevelData::parse(const std::string& source, const std::string& text, bool seedCopy) {
    // The record's number is its line's: the first column is not read.
    auto fill = [](PlayerLevelStruct& r, RangedFields<PlayerLevelStruct>& f) {
        r.levelID = f.k;
        r.isUnlock = f.read(1);
        r.grade = f.read(2);
        r.isGetStarSecond = f.read(3);
        r.isGetStarThird = f.read(4);
        // Every reader bounds these itself: a flag is set when not 0, a grade counts min(grade, 3)
        // stars and a negative one none. A grade of 4 or a flag of 7 is kept as stored.
        r.isUnlock = f.kept(1, r.isUnlock, "unlocked flag", &PlayerLevelStruct::isUnlock);
        r.grade = f.kept(2, r.grade, "star grade", &PlayerLevelStruct::grade);
        r.isGetStarSecond = f.kept(3, r.isGetStarSecond, "second-star flag", &PlayerLevelStruct::isGetStarSecond);
        r.isGetStarThird = f.kept(4, r.isGetStarThird, "third-star flag", &PlayerLevelStruct::isGetStarThird);
    };
    return parseSaved<PlayerLevelStruct>(source, text, seedCopy, fileName, nCount, DataPlayerLevel, fill);
}

bool PlayerLevelData::saveData() {
    std::string text = str(header, "\n");
    for (const auto& r : DataPlayerLevel)
        text += str(r->levelID, ",", r->isUnlock, ",", r->grade, ",", r->isGetStarSecond, ",", r->isGetStarThird, "\n");
    playerLevelOriginData = text;
    return SavedFile::write(fileName, playerLevelOriginData, state);
}

std::shared_ptr<PlayerLevelStruct> PlayerLevelData::getPlayerLevelData(int levelID) {
    if (levelID < 1 || levelID > static_cast<int>(DataPlayerLevel.size())) return nullptr;
    return DataPlayerLevel[static_cast<size_t>(levelID - 1)];
}

RecordList<PlayerLevelStruct> PlayerLevelData::getPlayerLevelChapter(int chapterID, int, int) {
    RecordList<PlayerLevelStruct> chapter;
    if (chapterID < 1 || chapterID > 12) return chapter;
    for (int id = (chapterID - 1) * 5 + 1; id <= chapterID * 5; ++id)
        if (auto r = getPlayerLevelData(id)) chapter.push_back(r);
    return chapter;
}

int PlayerLevelData::getStarsCount() {
    long long stars = 0;  // sixty grades as stored may pass the int range
    for (size_t i = 0; i < DataPlayerLevel.size() && i < static_cast<size_t>(nCount); ++i)
        stars += DataPlayerLevel[i]->grade;
    return static_cast<int>(std::clamp<long long>(stars, INT_MIN, INT_MAX));
}

void PlayerLevelData::unLockLevel(const std::shared_ptr<PlayerLevelStruct>& playerLevel, int isUnLock) {
    if (!playerLevel || playerLevel->isUnlock == isUnLock) return;
    playerLevel->isUnlock = isUnLock;
    saveData();
}

void PlayerLevelData::gainStarSecond(const std::shared_ptr<PlayerLevelStruct>& playerLevel) {
    if (playerLevel) playerLevel->isGetStarSecond = 1;
}

void PlayerLevelData::gainStarThird(const std::shared_ptr<PlayerLevelStruct>& playerLevel) {
    if (playerLevel) playerLevel->isGetStarThird = 1;
}

void PlayerLevelData::AddGrade(const std::shared_ptr<PlayerLevelStruct>& playerLevel, int grade) {
    if (!playerLevel || grade < 0 || grade > 3) return;
    if (grade > playerLevel->grade) playerLevel->grade = grade;
    saveData();
}

// --- PlayerRobotData ---

bool PlayerRobotData::init() {
    return SavedFile::load(fileName, playerRobotOriginData, &parse, &setSaveData, state);
}

bool PlayerRobotData::loadData() { return parse(fileName, playerRobotOriginData); }

bool PlayerRobotData::parse(const std::string& source, const std::string& text, bool seedCopy) {
    const int robotRows = static_cast<int>(PlayerData::list().size());
    auto fill = [robotRows](PlayerRobotStruct& r, RangedFields<PlayerRobotStruct>& f) {
        TableRow& row = f.row;
        r.groupID = f.read(0);
        r.gradeID = f.read(1);
        r.playerID = f.read(2);
        r.weaponNum = f.read(3);
        r.weaponGroupID1 = f.read(4);
        r.weaponGroupID2 = f.read(5);
        r.weaponGroupID3 = f.read(6);
        r.buyState = f.read(7);
        if (!row.ok()) return;
        r.groupID = f.kept(0, r.groupID, "robot group", &PlayerRobotStruct::groupID);
        // Robots are looked up by position, so a line holding another group's robot does not give
        // this group's record (taking its fields would hand this robot that one's purchase).
        if (r.groupID != f.k) {
            row.fail(0, str("robot group ", r.groupID, " on the line of group ", f.k));
            return;
        }
        f.gradeAndRow(
            1, r.gradeID, 2, r.playerID, robotRows, &robotRow, &PlayerData::findPlayerID,
            [](const PlayerRobotStruct& s) { return s.gradeID; }, [](const PlayerRobotStruct& s) { return s.playerID; });
        // The top mount is built when the count exceeds 2: any count is read so.
        r.weaponNum = f.kept(3, r.weaponNum, "mount count", &PlayerRobotStruct::weaponNum);
        r.weaponGroupID1 =
            f.ranged(4, r.weaponGroupID1, 1, PlayerWeaponData::nCount, "weapon nature", &PlayerRobotStruct::weaponGroupID1);
        // Nothing reads the other two natures: they are carried as stored.
        r.weaponGroupID2 = f.kept(5, r.weaponGroupID2, "weapon nature", &PlayerRobotStruct::weaponGroupID2);
        r.weaponGroupID3 = f.kept(6, r.weaponGroupID3, "weapon nature", &PlayerRobotStruct::weaponGroupID3);
        r.buyState = f.bought(7, r.buyState, "bought flag");
    };
    return parseSaved<PlayerRobotStruct>(source, text, seedCopy, fileName, nCount, DataPlayerRobot, fill);
}

bool PlayerRobotData::setSaveData() {
    std::string text = str(header, "\n");
    for (const auto& r : DataPlayerRobot)
        text += str(r->groupID, ",", r->gradeID, ",", r->playerID, ",", r->weaponNum, ",", r->weaponGroupID1, ",",
                    r->weaponGroupID2, ",", r->weaponGroupID3, ",", r->buyState, ",\n");
    playerRobotOriginData = text;
    bool ok = SavedFile::write(fileName, playerRobotOriginData, state);
    if (ok) Log::debug("Succeed Save PlayerRobotData1!");
    return ok;
}

std::shared_ptr<PlayerRobotStruct> PlayerRobotData::getPlayerRobotData(int groupID) {
    if (groupID < 1 || groupID > static_cast<int>(DataPlayerRobot.size())) return nullptr;
    return DataPlayerRobot[static_cast<size_t>(groupID - 1)];
}

void PlayerRobotData::setBuyState(const std::shared_ptr<PlayerRobotStruct>& playerRobot) {
    if (!playerRobot) return;
    playerRobot->buyState = static_cast<int>(WeaponBuyState::IsBuy);
    setSaveData();
}

void PlayerRobotData::upgradeRobot(const std::shared_ptr<PlayerRobotStruct>& playerRobot) {
    if (!playerRobot) return;
    int next = PlayerData::findPlayerID(playerRobot->groupID, playerRobot->gradeID + 1);
    if (next <= 0) return;
    playerRobot->playerID = next;
    playerRobot->gradeID += 1;
    setSaveData();
}

// --- PlayerWeaponData ---

bool PlayerWeaponData::init() {
    return SavedFile::load(fileName, playerWeaponOriginData, &parse, &setSaveData, state);
}

bool PlayerWeaponData::loadData() { return parse(fileName, playerWeaponOriginData); }

bool PlayerWeaponData::parse(const std::string& source, const std::string& text, bool seedCopy) {
    const int weaponRows = static_cast<int>(WeaponData::list().size());
    // The weapon's nature is its line's number: the first column is not read.
    auto fill = [weaponRows](PlayerWeapon& r, RangedFields<PlayerWeapon>& f) {
        TableRow& row = f.row;
        r.weaponNatureID = f.k;
        int weaponID = f.read(1);
        int type = f.read(2);
        int equipment = f.read(3);
        int grade = f.read(4);
        int buy = f.read(5);
        if (!row.ok()) return;
        f.gradeAndRow(
            4, grade, 1, weaponID, weaponRows, &weaponRow, &WeaponData::getWeaponID,
            [](const PlayerWeapon& s) { return static_cast<int>(s.weaponGrade); },
            [](const PlayerWeapon& s) { return s.weaponID; });
        type = f.ranged(2, type, 1, 3, "emitter kind",
                        [](const PlayerWeapon& s) { return static_cast<int>(s.weaponEmiiterType); });
        equipment = f.ranged(3, equipment, 1, 4, "mount model",
                             [](const PlayerWeapon& s) { return static_cast<int>(s.weaponEquipmentID); });
        buy = f.bought(5, buy, "bought flag");
        r.weaponID = weaponID;
        r.weaponEmiiterType = static_cast<WeaponEmitterType>(type);
        r.weaponEquipmentID = static_cast<WeaponEquipmentID>(equipment);
        r.weaponGrade = static_cast<WeaponGrade>(grade);
        r.weaponBuyState = static_cast<WeaponBuyState>(buy);
    };
    return parseSaved<PlayerWeapon>(source, text, seedCopy, fileName, nCount, DataPlayerWeapon, fill);
}

bool PlayerWeaponData::setSaveData() {
    std::string text = str(header, "\n");
    for (const auto& r : DataPlayerWeapon)
        text += str(r->weaponNatureID, ",", r->weaponID, ",", static_cast<int>(r->weaponEmiiterType), ",",
                    static_cast<int>(r->weaponEquipmentID), ",", static_cast<int>(r->weaponGrade), ",",
                    static_cast<int>(r->weaponBuyState), "\n");
    playerWeaponOriginData = text;
    return SavedFile::write(fileName, playerWeaponOriginData, state);
}

std::shared_ptr<PlayerWeapon> PlayerWeaponData::getPlayerWeaponData(int weaponNatureID) {
    if (weaponNatureID < 1 || weaponNatureID > static_cast<int>(DataPlayerWeapon.size())) return nullptr;
    return DataPlayerWeapon[static_cast<size_t>(weaponNatureID - 1)];
}

namespace {
RecordList<PlayerWeapon> natures(int first, int last) {
    RecordList<PlayerWeapon> out;
    for (int id = first; id <= last; ++id)
        if (auto r = PlayerWeaponData::getPlayerWeaponData(id)) out.push_back(r);
    return out;
}
}  // namespace

RecordList<PlayerWeapon> PlayerWeaponData::getPlayerGunData() { return natures(1, 8); }
RecordList<PlayerWeapon> PlayerWeaponData::getPlayerLaserData() { return natures(9, 14); }
RecordList<PlayerWeapon> PlayerWeaponData::getPlayerMissileData() { return natures(15, 20); }

void PlayerWeaponData::setBuyWeapon(const std::shared_ptr<PlayerWeapon>& playerWeapon) {
    if (!playerWeapon || playerWeapon->weaponBuyState == WeaponBuyState::IsBuy) return;
    playerWeapon->weaponBuyState = WeaponBuyState::IsBuy;
    setSaveData();
}

void PlayerWeaponData::upgradeWeapon(const std::shared_ptr<PlayerWeapon>& playerWeapon) {
    if (!playerWeapon || playerWeapon->weaponGrade == WeaponGrade::S) return;
    int grade = static_cast<int>(playerWeapon->weaponGrade) + 1;
    int next = WeaponData::getWeaponID(playerWeapon->weaponNatureID, grade);
    if (next <= 0) return;
    playerWeapon->weaponGrade = static_cast<WeaponGrade>(grade);
    playerWeapon->weaponID = next;
    setSaveData();
}

// --- PlayerSpecialEquipData ---

bool PlayerSpecialEquipData::init() {
    return SavedFile::load(fileName, playerSpecialEquipOriginData, &parse, &saveData, state);
}

bool PlayerSpecialEquipData::loadData() { return parse(fileName, playerSpecialEquipOriginData); }

bool PlayerSpecialEquipData::parse(const std::string& source, const std::string& text, bool seedCopy) {
    const int chipRows = static_cast<int>(SpecialEquipData::list().size());
    // The chip's group is its line's number: the first column is not read.
    auto fill = [chipRows](PlayerSpecialEquipStruct& r, RangedFields<PlayerSpecialEquipStruct>& f) {
        TableRow& row = f.row;
        r.groupID = f.k;
        r.specialEquipID = f.read(1);
        r.gradeID = f.read(2);
        r.buyState = f.read(3);
        if (!row.ok()) return;
        f.gradeAndRow(
            2, r.gradeID, 1, r.specialEquipID, chipRows, &chipRow, &SpecialEquipData::findSpecialEquipID,
            [](const PlayerSpecialEquipStruct& s) { return s.gradeID; },
            [](const PlayerSpecialEquipStruct& s) { return s.specialEquipID; });
        r.buyState = f.bought(3, r.buyState, "bought flag");
    };
    return parseSaved<PlayerSpecialEquipStruct>(source, text, seedCopy, fileName, nCount, DataPlayerSpecialEquip, fill);
}

bool PlayerSpecialEquipData::saveData() {
    std::string text = str(header, "\n");
    for (const auto& r : DataPlayerSpecialEquip)
        text += str(r->groupID, ",", r->specialEquipID, ",", r->gradeID, ",", r->buyState, "\n");
    playerSpecialEquipOriginData = text;
    return SavedFile::write(fileName, playerSpecialEquipOriginData, state);
}

std::shared_ptr<PlayerSpecialEquipStruct> PlayerSpecialEquipData::getPlayerSpecialEquipData(int groupID) {
    if (groupID < 1 || groupID > static_cast<int>(DataPlayerSpecialEquip.size())) return nullptr;
    return DataPlayerSpecialEquip[static_cast<size_t>(groupID - 1)];
}

void PlayerSpecialEquipData::setBuySpecialEquip(const std::shared_ptr<PlayerSpecialEquipStruct>& playerSpecialEquip) {
    if (!playerSpecialEquip || playerSpecialEquip->buyState != 0) return;
    playerSpecialEquip->buyState = 1;
    saveData();
}

void PlayerSpecialEquipData::upgradeSpecialEquip(const std::shared_ptr<PlayerSpecialEquipStruct>& playerSpecialEquip) {
    if (!playerSpecialEquip) return;
    int next = SpecialEquipData::findSpecialEquipID(playerSpecialEquip->groupID, playerSpecialEquip->gradeID + 1);
    if (next <= 0) return;
    playerSpecialEquip->specialEquipID = next;
    playerSpecialEquip->gradeID += 1;
    saveData();
}
