// The state dump and --dump-state.
#include "StateDump.h"

#include <cmath>
#include <iterator>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "Run.h"
#include "base/Log.h"
#include "battle_driver/GameController.h"
#include "battle_kit/DamageTally.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "foundation/data/PublicTools.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/data/TableReader.h"
#include "platform/File.h"
#include "platform/PlayerPrefs.h"
#include "ui/UIRoot.h"
#include "ui/UIWidget.h"

namespace app {

namespace {

using json = nlohmann::ordered_json;  // fields stay in file order

// A dump holds the preferences, which the store's own limit bounds, and four small files.
constexpr size_t kDumpLimit = 256u << 20;

// Top-level panels below a transform: the first live panel on each branch.
void openPanels(const hv::Transform& t, json& out) {
    for (hv::Transform* c : t.children()) {
        hv::GameObject& g = c->gameObject();
        if (!g.activeInHierarchy()) continue;
        if (g.getComponent<hv::UIPanel>()) out.push_back(c->path());
        else openPanels(*c, out);
    }
}

json preferences() {
    json out = json::object();
    // The keys come sorted and unique: appended to the object's list directly, since its own
    // insertion searches the list for the key each time (quadratic over many rows).
    auto& list = static_cast<json::object_t::Container&>(out.get_ref<json::object_t&>());
    const std::vector<std::string> keys = hv::PlayerPrefs::keys();
    list.reserve(keys.size());
    for (const std::string& key : keys) {
        const std::string type = hv::PlayerPrefs::typeOf(key);
        if (type == "int") list.emplace_back(key, hv::PlayerPrefs::getInt(key));
        else if (type == "float") list.emplace_back(key, hv::PlayerPrefs::getFloat(key));
        else list.emplace_back(key, hv::PlayerPrefs::getString(key));
    }
    return out;
}

// A saved file's records as stored, from the lines the game reads: lines 1 to nCount after the
// header, the record's number from its line where the file's first column is not read. A value
// the game replaces at load (one outside its range) shows as stored, so the dump shows the file.
template <class Saved>
json savedFile() {
    constexpr size_t N = std::size(Saved::fields);
    json out = json::object();
    const std::string path = PublicTools::getFileDataPathTxt(Saved::fileName);
    out["file"] = path;
    // What cannot be read was said at start-up: the dump records it without saying it again.
    hv::ReadResult raw = hv::File::read(path, true, hv::readLimit::kSavedFile);
    std::optional<std::string> text = raw.status == hv::ReadStatus::Ok ? PublicTools::decodeStored(raw.text) : std::nullopt;
    if (!text) {
        out["error"] = raw.status == hv::ReadStatus::Ok ? "cannot be decoded" : raw.error;
        return out;
    }
    json rows = json::array();
    std::vector<std::string_view> lines = TableReader::splitLines(*text);
    for (size_t i = 1; i < lines.size() && i <= static_cast<size_t>(Saved::nCount); ++i) {
        if (lines[i].empty()) continue;
        json row = json::object();
        std::vector<std::string_view> cells = TableReader::splitFields(lines[i]);
        for (size_t c = 0; c < cells.size(); ++c) {
            if (c == 0 && !Saved::firstColumnRead) {
                row[Saved::fields[0]] = static_cast<int>(i);
                continue;
            }
            if (c >= N && cells[c].empty()) continue;  // the trailing comma of some files
            const std::string name = c < N ? Saved::fields[c] : hv::str("column", c + 1);
            int v = 0;
            if (TableReader::parseInt(cells[c], v)) row[name] = v;
            else row[name] = std::string(cells[c]);
        }
        rows.push_back(std::move(row));
    }
    out["rows"] = std::move(rows);
    return out;
}

// The last battle result of the run, with the shares of what took the robot's health.
json lastBattle() {
    const BattleResult& r = GameController::lastResult;
    json out = json::object();
    out["level"] = r.level;
    out["outcome"] = r.victory ? "victory" : "defeat";
    out["reason"] = r.reason;
    out["time"] = std::round(static_cast<double>(r.time) * 100.0) / 100.0;
    out["health"] = static_cast<int>(r.health + 0.5f);
    out["fullHealth"] = static_cast<int>(r.fullHealth + 0.5f);
    json damage = json::object();
    for (const auto& [source, share] : DamageTally::shareList(r.damage))
        damage[DamageTally::name(source)] = std::round(static_cast<double>(share) * 100.0) / 100.0;
    out["damage"] = std::move(damage);
    return out;
}

// --dump-state FILE: the dump at the end of the run.
std::string gDumpAtEnd;
const bool dumpOption = [] {
    addOption(textOption("--dump-state", "FILE", "write the state as JSON when the run ends (docs/scripted-play.md)",
                         gDumpAtEnd));
    addEndHook([](hv::Engine&, int& exitStatus) {
        std::string why;
        if (gDumpAtEnd.empty() || writeStateDump(gDumpAtEnd, why)) return;
        hv::Log::error(hv::str("--dump-state: ", why));
        if (exitStatus == 0) exitStatus = kExitNotWritten;
    });
    return true;
}();

}  // namespace

bool writeStateDump(const std::string& path, std::string& why) {
    json doc = json::object();
    hv::Engine* e = hv::Engine::instance();
    doc["scene"] = e ? e->activeSceneName() : std::string();
    doc["frame"] = hv::Time::frameCount();
    doc["time"] = std::round(hv::Time::realtimeSinceStartupAsDouble() * 1000.0) / 1000.0;
    json panels = json::array();
    for (hv::UIRoot* r : hv::UIRoot::all()) openPanels(r->transform(), panels);
    doc["panels"] = std::move(panels);
    doc["preferences"] = preferences();
    json saves = json::object();
    saves[PlayerLevelData::fileName] = savedFile<PlayerLevelData>();
    saves[PlayerRobotData::fileName] = savedFile<PlayerRobotData>();
    saves[PlayerWeaponData::fileName] = savedFile<PlayerWeaponData>();
    saves[PlayerSpecialEquipData::fileName] = savedFile<PlayerSpecialEquipData>();
    doc["saves"] = std::move(saves);
    if (GameController::resultCount > 0) doc["battle"] = lastBattle();
    std::string text = doc.dump(2) + "\n";
    if (text.size() > kDumpLimit) {
        why = hv::str("the state dump ", path, " would take ", text.size(), " bytes, more than the ", kDumpLimit,
                      " a dump may take; not written");
        return false;
    }
    std::string error;
    if (!hv::File::writeAllTextAtomic(path, text, &error)) {
        why = hv::str("the state dump was not written: ", error);
        return false;
    }
    hv::Log::info(hv::str("state dump written: ", path));
    return true;
}

}  // namespace app
