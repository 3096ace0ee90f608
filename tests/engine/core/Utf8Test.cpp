/*
 * Checks strict UTF-8 decoding, validation, length and encoding. Malformed input never fails
 * outright: it yields replacement characters and clears the valid flag. The encoding test uses the
 * edges of each byte length and decodes its own output again.
 */
#include <gtest/gtest.h>

#include "core/Utf8.h"

using namespace hv;

// Every bad byte decodes as one U+FFFD and the next byte is read afresh.
TEST(Utf8, DecodesStrictlyWithOneReplacementPerBadByte) {
    constexpr char32_t R = utf8::kReplacement;
    struct Case {
        const char* name;
        std::string in;
        std::u32string out;
        bool valid;
    };
    // In the lone continuation case the literal is split before "b", since a hex escape would
    // otherwise take the b as another digit.
    const Case cases[] = {
        {"empty", "", U"", true},
        {"ascii", "Lv 3", U"Lv 3", true},
        {"two three four bytes", "\xC3\xA9\xE6\x88\x91\xF0\x9F\x98\x80", U"\u00E9\u6211\U0001F600", true},
        {"largest code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF", true},
        {"lone continuation", "a\x80" "b", {U'a', R, U'b'}, false},
        {"truncated at the end", "a\xE6\x88", {U'a', R, R}, false},
        {"interrupted sequence", "\xE6" "a", {R, U'a'}, false},
        {"overlong slash", "\xC0\xAF", {R, R}, false},
        {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}, false},
        {"encoded surrogate", "\xED\xA0\x80", {R, R, R}, false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}, false},
        {"never a lead byte", "\xFF\xFE", {R, R}, false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected result, so the check fails if decode leaves the
        // flag unwritten.
        bool valid = !c.valid;
        EXPECT_EQ(utf8::decode(c.in, &valid), c.out) << c.name;
        EXPECT_EQ(valid, c.valid) << c.name;
        EXPECT_EQ(utf8::isValid(c.in), c.valid) << c.name;
        // Length counts code points as decode gives them, replacements included.
        EXPECT_EQ(utf8::length(c.in), c.out.size()) << c.name;
    }
}

TEST(Utf8, EncodesEveryLengthAndRoundTrips) {
    // The first and last values of each encoded length. A list is used because a literal would end
    // at the leading zero.
    const std::u32string points = {0x0, 0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF};
    const std::string bytes = utf8::encode(points);
    EXPECT_EQ(bytes.size(), 1u + 1 + 2 + 2 + 3 + 3 + 4 + 4);
    EXPECT_EQ(utf8::encode(U'\u00E9'), "\xC3\xA9");
    EXPECT_EQ(utf8::encode(U'\U0001F600'), "\xF0\x9F\x98\x80");
    bool valid = false;
    EXPECT_EQ(utf8::decode(bytes, &valid), points);
    EXPECT_TRUE(valid);
}
