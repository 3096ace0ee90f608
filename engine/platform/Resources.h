// Read-only game resources under the resources folder.
#pragma once

#include <optional>
#include <string>

namespace hv {

class Resources {
public:
    // Text of a resource by name without extension: "GameData/PlayerData" reads
    // <root>/GameData/PlayerData.txt (then .json, then the name as given). Empty when missing
    // or when the name is not a valid resource name.
    static std::optional<std::string> loadText(const std::string& name);
    // Full path of a resource file by name, or "" when there is none.
    static std::string path(const std::string& name);
    // A name that data files may use: relative, "/"-separated, without "." or ".." parts, so
    // that a folder prefix ("templates/" + name) keeps it inside that folder.
    static bool isValidName(const std::string& name);
    static void unloadAsset(const std::string& name);
    static void unloadUnusedAssets();
    static void collectGarbage();
    static int cachedCount();

    static const std::string& root();
    static void setRoot(const std::string& dir);
};

}  // namespace hv
