// Configuration of the store and ads layer, read from resources/settings.json, and the screen
// and text utilities it shares with LxGlobals.
//
// settings.json holds only these keys, all strings:
//   appStoreId, bundleId, developerId       store identifiers ([A-Za-z0-9._-], may be empty)
//   adServer                                 empty, or an http(s) link
//   adGameId                                 ad service game id ([A-Za-z0-9._~:/-], may be empty)
// (The ad unit identifiers are settings of the ads package, resources/ads.json.)
// A file with an unknown key, a value that is not a string or a malformed value is refused as a
// whole (an error names the file and the key) and every setting stays empty.
#pragma once

#include <optional>
#include <string>

struct GameSettings {
    std::string appStoreId;
    std::string bundleId;
    std::string developerId;
    std::string adServer;
    std::string adGameId;

    // Parses settings text; on a fault returns nothing and sets error to "<file>: key '<k>': ...".
    static std::optional<GameSettings> parse(const std::string& text, const std::string& file, std::string* error);
};

class Globals {
public:
    static constexpr const char* Version = "1.0";
    static constexpr const char* GameTitle = "Halvaster";
    static constexpr const char* settingsResource = "settings";

    // The settings, loaded from the resources on first use.
    static const GameSettings& settings();
    // Forgets the loaded settings (the next use reads the file again).
    static void reloadSettings();
    // Uses these settings instead of the file (tests).
    static void setSettings(const GameSettings& s);

    static std::string AppStoreId() { return settings().appStoreId; }
    static std::string BundleId() { return settings().bundleId; }
    // The store page of the game, built from the package identifier ("" without one).
    static std::string StoreLink();
    static std::string AD_SERVER() { return settings().adServer; }

    static void InitLine(const std::string& name, const std::string& val, int type);
    static std::string Base64ToString(const std::string& base64Str);
    static std::string StringToBase64(const std::string& s);
    static bool isIPad();
    static bool isiPhone8();
    static bool isiPhone5();
    // <persistent-data folder>/app.data/, created when missing.
    static std::string GetLocalDataPath();
};
