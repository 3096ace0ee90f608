#include "foundation/data/SavedProgress.h"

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
        file = File::read(path, true, readLimit::kSavedFile);
    }
    if (file.status == ReadStatus::Ok || file.status == ReadStatus::TooLarge) {
        std::optional<std::string> text;
        if (file.status == ReadStatus::Ok) {
            text = PublicTools::decodeStored(file.text);
            if (!text) Log::error(str(path, ": not a valid saved text"));
        }
        if (text && parse(path, *text)) {
            originData = std::move(*text);
            return true;
        }
        // Larger than any save: not read at all, and said in the one line below.
        const std::string tooLarge = file.status == ReadStatus::TooLarge ? str(" (", file.error, ")") : "";
        std::string why;
        if (auto aside = File::keepAside(path, &why)) {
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
    if (!parse(resource, seed)) return false;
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

void checkRange(TableRow& row, int column, int value, int low, int high, const char* what) {
    if (value < low || value > high) row.fail(column, str(what, " ", value, " is outside ", low, "..", high));
}

// A file gives its records from lines 1 to count after the header; what follows is ignored. On a
// fault the live records stay as they were.
template <class Rec, class Fill>
bool parseRecords(const std::string& source, const std::string& text, int count, RecordList<Rec>& live, Fill&& fill) {
    RecordList<Rec> list;
    if (!buildTableRecords<Rec>(source, text, count, list, fill)) return false;
    live = std::move(list);
    return true;
}

}  // namespace

// --- PlayerLevelData ---

bool PlayerLevelData::init() {
    return SavedFile::load(fileName, playerLevelOriginData, &parse, &saveData, state);
}

bool PlayerLevelData::loadData() { return parse(fileName, playerLevelOriginData); }

bool PlayerLevelData::parse(const std::string& source, const std::string& text) {
    // The record's number is its line's: the first column is not read.
    auto fill = [](PlayerLevelStruct& r, TableRow& row, int k) {
        r.levelID = k;
        r.isUnlock = row.integer(1, 0, 1);
        r.grade = row.integer(2, 0, 3);
        r.isGetStarSecond = row.integer(3, 0, 1);
        r.isGetStarThird = row.integer(4, 0, 1);
    };
    return parseRecords<PlayerLevelStruct>(source, text, nCount, DataPlayerLevel, fill);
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
    int stars = 0;
    for (size_t i = 0; i < DataPlayerLevel.size() && i < static_cast<size_t>(nCount); ++i)
        stars += DataPlayerLevel[i]->grade;
    return stars;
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

bool PlayerRobotData::parse(const std::string& source, const std::string& text) {
    const int robotRows = static_cast<int>(PlayerData::list().size());
    auto fill = [robotRows](PlayerRobotStruct& r, TableRow& row, int k) {
        r.groupID = row.integer(0);
        r.gradeID = row.integer(1, 1, DesignRange::kRobotGrade);
        r.playerID = row.integer(2);
        r.weaponNum = row.integer(3, 0, 3);
        r.weaponGroupID1 = row.integer(4);
        r.weaponGroupID2 = row.integer(5);
        r.weaponGroupID3 = row.integer(6);
        r.buyState = row.integer(7, 0, 1);
        if (!row.ok()) return;
        // Robots are looked up by position, so each line must hold its own group.
        checkRange(row, 0, r.groupID, k, k, "robot group");
        checkRange(row, 2, r.playerID, 1, robotRows, "robot-table row");
        checkRange(row, 4, r.weaponGroupID1, 1, PlayerWeaponData::nCount, "weapon nature");
        checkRange(row, 5, r.weaponGroupID2, 0, PlayerWeaponData::nCount, "weapon nature");
        checkRange(row, 6, r.weaponGroupID3, 0, PlayerWeaponData::nCount, "weapon nature");
    };
    return parseRecords<PlayerRobotStruct>(source, text, nCount, DataPlayerRobot, fill);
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

bool PlayerWeaponData::parse(const std::string& source, const std::string& text) {
    const int weaponRows = static_cast<int>(WeaponData::list().size());
    // The weapon's nature is its line's number: the first column is not read.
    auto fill = [weaponRows](PlayerWeapon& r, TableRow& row, int k) {
        r.weaponNatureID = k;
        r.weaponID = row.integer(1);
        const int type = row.integer(2);
        const int equipment = row.integer(3);
        r.weaponGrade = static_cast<WeaponGrade>(row.integer(4, 1, 5));
        r.weaponBuyState = static_cast<WeaponBuyState>(row.integer(5, 0, 1));
        if (!row.ok()) return;
        checkRange(row, 1, r.weaponID, 1, weaponRows, "weapon-table row");
        checkRange(row, 2, type, 1, 3, "emitter kind");
        checkRange(row, 3, equipment, 1, 4, "mount model");
        r.weaponEmiiterType = static_cast<WeaponEmitterType>(type);
        r.weaponEquipmentID = static_cast<WeaponEquipmentID>(equipment);
    };
    return parseRecords<PlayerWeapon>(source, text, nCount, DataPlayerWeapon, fill);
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

bool PlayerSpecialEquipData::parse(const std::string& source, const std::string& text) {
    const int chipRows = static_cast<int>(SpecialEquipData::list().size());
    // The chip's group is its line's number: the first column is not read.
    auto fill = [chipRows](PlayerSpecialEquipStruct& r, TableRow& row, int k) {
        r.groupID = k;
        r.specialEquipID = row.integer(1);
        r.gradeID = row.integer(2, 1, 100);
        r.buyState = row.integer(3, 0, 1);
        if (row.ok()) checkRange(row, 1, r.specialEquipID, 1, chipRows, "chip-table row");
    };
    return parseRecords<PlayerSpecialEquipStruct>(source, text, nCount, DataPlayerSpecialEquip, fill);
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
