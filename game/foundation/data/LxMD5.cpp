/*
 * Hashes bytes or text with OpenSSL's MD5 into lowercase hexadecimal. The encoded form joins a
 * text, its reversal and a fixed suffix before hashing, so a change to the reversal changes those
 * digests too.
 */
#include "foundation/data/LxMD5.h"

#include <openssl/evp.h>

#include <algorithm>

#include "core/Utf8.h"
#include "foundation/data/PublicTools.h"

namespace {
std::string hexDigest(const void* data, size_t size) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(data, size, digest, &n, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    // The high four bits go first: byte 0x3A gives "3a", and MD5's 16 bytes give 32 characters.
    for (unsigned int i = 0; i < n; ++i) {
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 15]);
    }
    return out;
}

// UTF-16 to UTF-8, writing U+FFFD for a lone surrogate.
std::string toUtf8Lenient(const std::u16string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char16_t u = s[i];
        // Two neighbouring pairs H1 L1 H2 L2 arrive reversed as L2 H2 L1 H1: the middle H2 L1
        // joins into one character, while both ends become U+FFFD.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            hv::utf8::append(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            hv::utf8::append(out, hv::utf8::kReplacement);
        } else {
            hv::utf8::append(out, u);
        }
    }
    return out;
}
}  // namespace

std::string LxMD5::MD5Sum(const std::string& strToEncrypt) { return hexDigest(strToEncrypt.data(), strToEncrypt.size()); }

std::string LxMD5::MD5Sum(const std::vector<std::uint8_t>& bytes) { return hexDigest(bytes.data(), bytes.size()); }

std::string LxMD5::Reverse(const std::string& text) {
    std::u16string units;
    if (!PublicTools::utf8ToUtf16(text, units)) {
        // Invalid UTF-8 has no 16-bit units to swap, so its bytes are reversed instead.
        std::string r = text;
        std::reverse(r.begin(), r.end());
        return r;
    }
    std::reverse(units.begin(), units.end());
    return toUtf8Lenient(units);
}

std::optional<std::string> LxMD5::MD5Encode(const std::optional<std::string>& s) {
    if (!s) return std::nullopt;
    return MD5Sum(*s + Reverse(*s) + "_tomplarix");
}
