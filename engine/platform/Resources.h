// Read-only game resources under the resources folder.
#pragma once

#include <optional>
#include <string>

#include "platform/File.h"

namespace hv {

class Resources {
public:
    // Text of a resource by name without extension: "GameData/PlayerData" reads
    // <root>/GameData/PlayerData.txt (then .json, then the name as given). Empty when missing,
    // when the name is not a valid resource name, or when it cannot be read (then said once).
    static std::optional<std::string> loadText(const std::string& name);
    // The same with the outcome: Missing when there is no such resource, Failed or TooLarge
    // (the error names the file and why) when there is one that cannot be read.
    static ReadResult read(const std::string& name);
    // Full path of a resource file by name, or "" when there is none (or it lies outside the
    // resources folder once its links are resolved: said once). Each folder of the tree is
    // resolved when first met, until setRoot; the file itself at every lookup, when it is a link.
    static std::string path(const std::string& name);
    // Whether an existing file lies inside the resources folder once every link in its path
    // and in the folder's own is resolved.
    static bool confined(const std::string& file);
    // A name that data files may use: relative, "/"-separated, without "." or ".." parts, so
    // that a folder prefix ("templates/" + name) keeps it inside that folder.
    static bool isValidName(const std::string& name);
    static void unloadAsset(const std::string& name);
    static void unloadUnusedAssets();
    static void collectGarbage();
    static int cachedCount();

    // The resources folder: set by setRoot, else $HALVASTER_RESOURCES, else "resources" under the
    // working folder. The executable sets it from locate() at start-up.
    static const std::string& root();
    static void setRoot(const std::string& dir);

    // Finds the resources of an executable in exeDir: $HALVASTER_RESOURCES when set, else
    // <exeDir>/resources (a build tree links it there), else <exeDir>/<installed> (the installed
    // layout, e.g. "../share/halvaster/resources"). A folder counts when it holds
    // scenes/build.json. "" with why set (every place tried) when none does.
    static std::string locate(const std::string& exeDir, const std::string& installed, std::string* why);
    // The folder of the running executable ("" when it cannot be told).
    static std::string executableDir();
};

}  // namespace hv
