// Screen-ratio tests, preference seeding, Base64 text and the local data folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

class LxGlobals {
public:
    static inline std::string taptapId;

    // Screen height / width at or above 0.748634 (a 4:3 tablet).
    static bool isIPad();
    // Screen height / width below 0.46282265 (a tall phone).
    static bool isiPhone8();
    // Stores val under name when the key does not exist: as an integer (type 0), a float (1), a
    // string (2), or the integer 0 for any other type. An integer or float that does not parse
    // is stored as 0.
    static void InitLine(const std::string& name, const std::string& val, int type);
    // The decoded bytes of a Base64 text; "" (with a warning) when the text is not Base64.
    static std::string Base64ToString(const std::string& base64Str);
    static std::string StringToBase64(const std::string& str);
    // <persistent-data folder>/quarnet.data/, created when missing.
    static std::string GetLocalDataPath();

    // Base64 helpers over bytes.
    static std::string encodeBase64(const std::string& bytes);
    static std::optional<std::string> decodeBase64(const std::string& text);
    // A folder inside the persistent-data folder, created when missing ("" when it cannot be).
    static std::string dataSubfolder(const std::string& name);
};
