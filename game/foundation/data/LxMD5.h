// MD5 text digests (RFC 1321). Not used for security.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class LxMD5 {
public:
    // Lowercase hexadecimal digest of the UTF-8 bytes, 32 characters.
    static std::string MD5Sum(const std::string& strToEncrypt);
    static std::string MD5Sum(const std::vector<std::uint8_t>& bytes);
    // The text with its 16-bit units in reverse order (a split surrogate pair becomes U+FFFD).
    static std::string Reverse(const std::string& text);
    // MD5Sum(str + Reverse(str) + "_tomplarix"); nothing for an absent text.
    static std::optional<std::string> MD5Encode(const std::optional<std::string>& str);
};
