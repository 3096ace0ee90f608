// Saved-file access with the character-shift scrambling, and small text and number helpers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "math/Math.h"

class PublicTools {
public:
    // Every 16-bit unit of a saved file is shifted up by this amount (modulo 65536). Fixed for
    // good: saved files already written depend on it.
    static constexpr char16_t kTextShift = 0x0123;

    // <persistent-data folder>/<fileName>.txt
    static std::string getFileDataPathTxt(const std::string& fileName);
    // The unscrambled text of a saved file; empty when it cannot be read or is not a valid
    // scrambled text (the reason is logged).
    static std::optional<std::string> getFileData(const std::string& fileName);
    // Scrambles and writes the text atomically (temporary file, flush, rename): on failure the
    // old file stays intact and false is returned, with the reason in error when given (else
    // logged).
    static bool saveFileData(const std::string& fileName, const std::string& originData,
                             std::string* error = nullptr);
    // The plain text of a saved file's bytes (a byte-order mark is skipped); empty when they are
    // not a valid scrambled text.
    static std::optional<std::string> decodeStored(std::string_view bytes);

    // The shift up and down of every 16-bit unit of a UTF-8 text; empty when the text is not
    // valid UTF-8 or a shifted unit cannot be written as UTF-8.
    static std::optional<std::string> encode(std::string_view str);
    static std::optional<std::string> decode(std::string_view str);

    static bool isFloatEqual(float a, float b);
    static hv::Vector2 vector3ToVector2ExceptY(const hv::Vector3& temp);
    // Right padding for fixed-width labels: label + "  " x (count - length + 1); the label
    // unchanged when longer than count; nothing when the label is absent or count < 1.
    // Lengths count 16-bit units.
    static std::optional<std::string> completionString(const std::optional<std::string>& strLabel,
                                                       int completionCount);
    // Centring: each unit of gap costs two spaces (an odd gap first adds one space each side).
    static std::optional<std::string> completionStringCenter(const std::optional<std::string>& strLabel,
                                                             int completionCount);
    // A copy with the 16-bit unit at index replaced; unchanged when index is out of range.
    static std::string ReplaceChar(const std::string& str, int index, char16_t c);

    // UTF-8 <-> UTF-16 conversions; false on invalid input (or a lone surrogate).
    static bool utf8ToUtf16(std::string_view in, std::u16string& out);
    static bool utf16ToUtf8(std::u16string_view in, std::string& out);
    static int unitLength(std::string_view utf8);
};
