// UTF-8 encoding and decoding. Decoding is strict about the form (no overlong sequences, no
// surrogates, nothing beyond U+10FFFF); each byte that does not start a valid sequence counts as
// one bad code point (U+FFFD when decoded to text).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hv::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// One decoded sequence: `size` bytes read (1 for a bad byte), `valid` false for a bad byte,
// whose code point is then kReplacement.
struct Sequence {
    char32_t codePoint = 0;
    std::size_t size = 1;
    bool valid = false;
};
// The sequence starting at s[at] (at < s.size()).
Sequence decodeAt(std::string_view s, std::size_t at);

// Appends the UTF-8 form of cp (cp is not checked: pass a code point below 0x110000).
void append(std::string& out, char32_t cp);
std::string encode(char32_t cp);
std::string encode(std::u32string_view s);

// The code points of s, a bad byte decoding as U+FFFD; *valid (when given) tells whether s
// was valid UTF-8.
std::u32string decode(std::string_view s, bool* valid = nullptr);
bool isValid(std::string_view s);
std::size_t length(std::string_view s);  // code points, a bad byte counting as one

}  // namespace hv::utf8
