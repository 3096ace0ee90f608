/*
 * Converts between UTF-8 bytes and code points. decodeAt alone judges whether bytes are well
 * formed; decode, isValid and length step through the text by the size it returns, so they agree
 * on where each sequence starts.
 */
#include "core/Utf8.h"

namespace hv::utf8 {

Sequence decodeAt(std::string_view s, std::size_t at) {
    const unsigned char c = static_cast<unsigned char>(s[at]);
    if (c < 0x80) return {c, 1, true};
    std::size_t len = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((c & 0xE0) == 0xC0) {
        len = 2;
        cp = c & 0x1F;
        minimum = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        cp = c & 0x0F;
        minimum = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        cp = c & 0x07;
        minimum = 0x10000;
    }
    // A bad sequence consumes just one byte, so decoding resumes at the very next one: a cut-off
    // E2 82 at the end counts as two bad bytes.
    const Sequence bad{kReplacement, 1, false};
    if (len == 0 || at + len > s.size()) return bad;
    for (std::size_t k = 1; k < len; ++k) {
        const unsigned char cc = static_cast<unsigned char>(s[at + k]);
        if ((cc & 0xC0) != 0x80) return bad;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 passes the bit checks but yields 0, below 0x80.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return bad;
    return {cp, len, true};
}

// U+20AC takes the three-byte branch: 0xE0 | 2, 0x80 | 0x02, 0x80 | 0x2C, giving E2 82 AC.
void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string encode(char32_t cp) {
    std::string out;
    append(out, cp);
    return out;
}

std::string encode(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) append(out, c);
    return out;
}

std::u32string decode(std::string_view s, bool* valid) {
    std::u32string out;
    // Each code point uses at least one byte, so the byte count is an upper bound and the loop
    // never reallocates.
    out.reserve(s.size());
    bool ok = true;
    for (std::size_t i = 0; i < s.size();) {
        const Sequence q = decodeAt(s, i);
        out.push_back(q.codePoint);
        ok = ok && q.valid;
        i += q.size;
    }
    if (valid) *valid = ok;
    return out;
}

bool isValid(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const Sequence q = decodeAt(s, i);
        if (!q.valid) return false;
        i += q.size;
    }
    return true;
}

std::size_t length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) i += decodeAt(s, i).size;
    return n;
}

}  // namespace hv::utf8
