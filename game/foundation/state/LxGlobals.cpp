/*
 * Answers questions about the screen's shape, seeds preferences, converts Base64 and makes data
 * folders, in static methods that share no state here. decodeBase64 is strict and reports bad text
 * as nullopt; Base64ToString turns that into a warning and an empty string. GetLocalDataPath
 * relies on dataSubfolder, where an empty result means failure.
 */
#include "foundation/state/LxGlobals.h"

#include <openssl/evp.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/Log.h"
#include "core/Screen.h"
#include "platform/Application.h"
#include "platform/File.h"
#include "platform/PlayerPrefs.h"

using namespace hv;

namespace {
// The casts keep the fraction: 1536 high by 2048 wide gives 0.75, where integer division would
// give 0.
float ratio() { return static_cast<float>(Screen::height()) / static_cast<float>(Screen::width()); }
}  // namespace

bool LxGlobals::isIPad() { return ratio() >= 0.748634f; }
bool LxGlobals::isiPhone8() { return ratio() < 0.46282265f; }

void LxGlobals::InitLine(const std::string& name, const std::string& val, int type) {
    // A stored value wins, so seeding again does not overwrite it.
    if (PlayerPrefs::hasKey(name)) return;
    switch (type) {
        case 0: {
            char* end = nullptr;
            errno = 0;
            long v = std::strtol(val.c_str(), &end, 10);
            // "12x" leaves end on the x, empty text leaves it at the start, and "3000000000"
            // exceeds the 32-bit range, so each is stored as 0.
            bool ok = end != val.c_str() && *end == '\0' && errno == 0 && v >= INT32_MIN && v <= INT32_MAX;
            PlayerPrefs::setInt(name, ok ? static_cast<int>(v) : 0);
            break;
        }
        case 1: {
            char* end = nullptr;
            float v = std::strtof(val.c_str(), &end);
            PlayerPrefs::setFloat(name, end != val.c_str() && *end == '\0' ? v : 0.0f);
            break;
        }
        case 2:
            PlayerPrefs::setString(name, val);
            break;
        default:
            PlayerPrefs::setInt(name, 0);
            break;
    }
}

std::string LxGlobals::encodeBase64(const std::string& bytes) {
    if (bytes.empty()) return {};
    // Four characters for each started group of three bytes, plus the NUL that EVP_EncodeBlock
    // appends: 4 bytes need 8 + 1.
    std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
    int n = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(n));
}

std::optional<std::string> LxGlobals::decodeBase64(const std::string& text) {
    if (text.empty()) return std::string();
    if (text.size() % 4 != 0) return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Padding is accepted only as the last character or the last two, so "QQ==" passes and
        // "Q=Q=" does not.
        bool pad = c == '=' && i + 2 >= text.size() && (i + 1 == text.size() || text[i + 1] == '=');
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || pad)) return std::nullopt;
    }
    std::vector<unsigned char> out(text.size() / 4 * 3 + 1);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    size_t pads = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : (text.back() == '=' ? 1 : 0);
    // "QQ==" decodes to n = 3 with 2 pads, which leaves the single byte "A".
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(n) - pads);
}

std::string LxGlobals::Base64ToString(const std::string& base64Str) {
    auto bytes = decodeBase64(base64Str);
    if (!bytes) {
        Log::warning(str("not a Base64 text: '", base64Str, "'"));
        return {};
    }
    return *bytes;
}

std::string LxGlobals::StringToBase64(const std::string& s) { return encodeBase64(s); }

std::string LxGlobals::dataSubfolder(const std::string& name) {
    const std::string& base = Application::persistentDataPath();
    std::string dir = File::join(base, name);
    // Checked before anything is created, so a name that leads out of base makes no folder.
    if (!File::isInside(base, dir)) return {};
    if (!File::createDirectories(dir)) return {};
    return dir;
}

std::string LxGlobals::GetLocalDataPath() {
    std::string dir = dataSubfolder("quarnet.data");
    // The slash is added only on success; a failure must stay empty rather than become "/".
    return dir.empty() ? dir : dir + "/";
}
