/*
 * Loads the store and ad settings from a JSON resource on first use and keeps them for later
 * calls. The text goes through a strict parse that accepts only the listed keys with well-formed
 * string values; a missing or refused file gives empty settings. The remaining functions build on
 * these settings, on the screen size or on LxGlobals.
 */
#include "foundation/state/Globals.h"

#include <regex>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "core/JsonText.h"
#include "core/Screen.h"
#include "foundation/state/LxGlobals.h"
#include "platform/Resources.h"

using namespace hv;

namespace {

struct Key {
    const char* name;
    // A pointer to member, so the parser can fill any setting from its table row without a branch
    // per key.
    std::string GameSettings::*field;
    enum Kind { StoreId, AdId, Link } kind;
};

// The full list of accepted keys: a setting needs a row here, or parse refuses the file that uses
// it.
const Key kKeys[] = {
    {"appStoreId", &GameSettings::appStoreId, Key::StoreId},
    {"bundleId", &GameSettings::bundleId, Key::StoreId},
    {"developerId", &GameSettings::developerId, Key::StoreId},
    {"adServer", &GameSettings::adServer, Key::Link},
    {"adGameId", &GameSettings::adGameId, Key::AdId},
};

bool valid(Key::Kind kind, const std::string& v) {
    // Empty means the setting is not filled in, which is allowed for every kind.
    if (v.empty()) return true;
    if (v.size() > 256) return false;
    static const std::regex storeId("[A-Za-z0-9._-]+");
    static const std::regex adId("[A-Za-z0-9._~:/-]+");
    static const std::regex link("https?://[A-Za-z0-9.-]+(:[0-9]{1,5})?(/[A-Za-z0-9._~/-]*)?");
    switch (kind) {
        case Key::StoreId: return std::regex_match(v, storeId);
        case Key::AdId: return std::regex_match(v, adId);
        case Key::Link: return std::regex_match(v, link);
    }
    return false;
}

// Empty until the first settings() call and again after reloadSettings.
std::optional<GameSettings>& loaded() {
    static std::optional<GameSettings> s;
    return s;
}

}  // namespace

std::optional<GameSettings> GameSettings::parse(const std::string& text, const std::string& file, std::string* error) {
    // error may be null when the caller does not need the reason.
    auto fail = [&](const std::string& m) -> std::optional<GameSettings> {
        if (error) *error = file + ": " + m;
        return std::nullopt;
    };
    nlohmann::json doc;
    try {
        doc = hv::parseJsonText(text, file);
    } catch (const hv::DataError& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    if (!doc.is_object()) return fail("expected an object of settings");
    GameSettings s;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const Key* key = nullptr;
        for (const Key& k : kKeys)
            if (it.key() == k.name) key = &k;
        // One bad entry refuses the whole file, so a partly filled result is never returned.
        if (!key) return fail(str("key '", it.key(), "': unknown setting"));
        if (!it.value().is_string()) return fail(str("key '", it.key(), "': expected a string"));
        std::string v = it.value().get<std::string>();
        if (!valid(key->kind, v))
            return fail(str("key '", it.key(), "': malformed ", key->kind == Key::Link ? "link" : "identifier", " '", v, "'"));
        s.*(key->field) = v;
    }
    return s;
}

// The fallback is kept too, so a missing or refused file is logged once, not on every call.
const GameSettings& Globals::settings() {
    auto& s = loaded();
    if (!s) {
        std::string file = Resources::path(settingsResource);
        auto text = Resources::loadText(settingsResource);
        if (!text) {
            Log::warning(str(Resources::root(), "/settings.json is missing; store and ad settings are empty"));
            s = GameSettings{};
        } else {
            std::string error;
            s = GameSettings::parse(*text, file, &error);
            if (!s) {
                Log::error(error + " (the settings file is refused; store and ad settings are empty)");
                s = GameSettings{};
            }
        }
    }
    return *s;
}

// The next settings() call reads the file again. This destroys the held value, so a reference from
// settings() must not be used past it.
void Globals::reloadSettings() { loaded().reset(); }
void Globals::setSettings(const GameSettings& s) { loaded() = s; }

std::string Globals::StoreLink() {
    std::string id = BundleId();
    // Without an id the link is empty too, rather than one that names no app.
    return id.empty() ? std::string() : "market://details?id=" + id;
}

void Globals::InitLine(const std::string& name, const std::string& val, int type) { LxGlobals::InitLine(name, val, type); }
std::string Globals::Base64ToString(const std::string& base64Str) { return LxGlobals::Base64ToString(base64Str); }
std::string Globals::StringToBase64(const std::string& s) { return LxGlobals::StringToBase64(s); }
bool Globals::isIPad() { return LxGlobals::isIPad(); }
bool Globals::isiPhone8() { return LxGlobals::isiPhone8(); }
bool Globals::isiPhone5() {
    // The casts avoid integer division. A 1920 by 1080 screen gives 0.5625 and passes; 800 by 480
    // gives 0.6 and does not.
    return static_cast<float>(Screen::height()) / static_cast<float>(Screen::width()) < 0.5635f;
}

std::string Globals::GetLocalDataPath() {
    std::string dir = LxGlobals::dataSubfolder("app.data");
    // An empty result stays empty; adding the slash would turn it into the root directory.
    return dir.empty() ? dir : dir + "/";
}
