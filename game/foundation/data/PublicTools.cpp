/*
 * Stores game text as shifted 16-bit units and reads it back, and pads or edits short labels.
 * Saving goes from UTF-8 to UTF-16, shifts the units, returns to UTF-8 and writes the file;
 * loading runs the same path with the opposite shift. Label lengths and indexes count the same
 * 16-bit units.
 */
#include "foundation/data/PublicTools.h"

#include <cmath>

#include "base/Log.h"
#include "core/Utf8.h"
#include "platform/Application.h"
#include "platform/File.h"

using namespace hv;

// On failure out keeps the units converted so far, so callers must check the result first.
bool PublicTools::utf8ToUtf16(std::string_view in, std::u16string& out) {
    out.clear();
    out.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        const utf8::Sequence q = utf8::decodeAt(in, i);
        if (!q.valid) return false;
        if (q.codePoint >= 0x10000) {
            // U+1F600 leaves 0xF600: its top ten bits, 0x3D, give 0xD83D and its low ten, 0x200,
            // give 0xDE00.
            const char32_t cp = q.codePoint - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(q.codePoint));
        }
        i += q.size;
    }
    return true;
}

bool PublicTools::utf16ToUtf8(std::u16string_view in, std::string& out) {
    out.clear();
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        char32_t cp = in[i];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (i + 1 >= in.size() || in[i + 1] < 0xDC00 || in[i + 1] > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (in[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return false;
        }
        utf8::append(out, cp);
    }
    return true;
}

int PublicTools::unitLength(std::string_view utf8) {
    int n = 0;
    for (char ch : utf8) {
        unsigned char c = static_cast<unsigned char>(ch);
        // Continuation bytes (10xxxxxx) are skipped, so only the first byte of a character counts;
        // the text is not validated.
        if ((c & 0xC0) != 0x80) ++n;  // one unit per character
        if ((c & 0xF8) == 0xF0) ++n;  // and a second one beyond the basic plane
    }
    return n;
}

namespace {

std::optional<std::string> shiftText(std::string_view text, char16_t amount) {
    std::u16string units;
    if (!PublicTools::utf8ToUtf16(text, units)) return std::nullopt;
    // The sum wraps: 0xFFFF becomes 0x0122. A text of just U+D6DD becomes the lone surrogate
    // 0xD800, which the conversion below refuses.
    for (char16_t& u : units) u = static_cast<char16_t>(u + amount);
    std::string out;
    if (!PublicTools::utf16ToUtf8(units, out)) return std::nullopt;
    return out;
}

}  // namespace

std::optional<std::string> PublicTools::encode(std::string_view str) { return shiftText(str, kTextShift); }

std::optional<std::string> PublicTools::decode(std::string_view str) {
    // Adding 0xFEDD modulo 65536 takes 0x0123 away: 0x0164 comes back as 0x0041.
    return shiftText(str, static_cast<char16_t>(0x10000 - kTextShift));
}

std::string PublicTools::getFileDataPathTxt(const std::string& fileName) {
    return str(Application::persistentDataPath(), "/", fileName, ".txt");
}

std::optional<std::string> PublicTools::decodeStored(std::string_view text) {
    // The mark must go before the shift, which would turn it into U+FDDC at the head of the text.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return decode(text);
}

std::optional<std::string> PublicTools::getFileData(const std::string& fileName) {
    std::string path = getFileDataPathTxt(fileName);
    ReadResult raw = File::read(path, true);
    if (raw.status != ReadStatus::Ok) {
        Log::error(str(path, ": cannot be read (", raw.error, ")"));
        return std::nullopt;
    }
    auto plain = decodeStored(raw.text);
    if (!plain) Log::error(str(path, ": not a valid saved text"));
    return plain;
}

bool PublicTools::saveFileData(const std::string& fileName, const std::string& originData, std::string* error) {
    std::string path = getFileDataPathTxt(fileName);
    // Scrambling comes before the write, so a text that cannot be shifted leaves the old file
    // untouched.
    auto scrambled = encode(originData);
    if (!scrambled) {
        std::string message = str(path, ": text cannot be scrambled, not saved");
        if (error) *error = message;
        else Log::error(message);
        return false;
    }
    return File::writeAllTextAtomic(path, *scrambled, error);
}

// The tolerance is absolute and strict; a NaN equals nothing, itself included.
bool PublicTools::isFloatEqual(float a, float b) { return std::fabs(a - b) < 0.01f; }

Vector2 PublicTools::vector3ToVector2ExceptY(const Vector3& temp) { return Vector2(temp.x, temp.z); }

std::optional<std::string> PublicTools::completionString(const std::optional<std::string>& strLabel,
                                                         int completionCount) {
    if (!strLabel || completionCount < 1) return std::nullopt;
    int length = unitLength(*strLabel);
    if (length > completionCount) return strLabel;
    std::string out = *strLabel;
    // The extra round keeps a gap after a label that just fits: length 4 in a count of 4 still
    // gets two spaces.
    for (int i = 0; i < completionCount - length + 1; ++i) out += "  ";
    return out;
}

std::optional<std::string> PublicTools::completionStringCenter(const std::optional<std::string>& strLabel,
                                                               int completionCount) {
    if (!strLabel || completionCount < 1) return std::nullopt;
    int length = unitLength(*strLabel);
    if (length >= completionCount) return strLabel;
    int gap = completionCount - length;
    std::string out = *strLabel;
    // Length 3 in a count of 6 leaves a gap of 3: one space each side, then one round of two, so
    // three on each side.
    if (gap % 2 == 1) {
        out = " " + out + " ";
        gap -= 1;
    }
    for (int i = 0; i < gap / 2; ++i) out = "  " + out + "  ";
    return out;
}

std::string PublicTools::ReplaceChar(const std::string& str, int index, char16_t c) {
    std::u16string units;
    // The conversion must run before the upper bound is tested, since that bound is the number of
    // units it yields.
    if (index < 0 || !utf8ToUtf16(str, units) || index >= static_cast<int>(units.size())) return str;
    units[static_cast<size_t>(index)] = c;
    std::string out;
    // Replacing half of a surrogate pair with an ordinary character leaves the other half alone,
    // so the original text is returned.
    if (!utf16ToUtf8(units, out)) return str;
    return out;
}
