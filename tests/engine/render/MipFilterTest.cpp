// The CPU box filter of the mipmap chain: sizes, which texels each one averages, and rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/detail/MipFilter.h"

using hv::detail::halveRgba8;

namespace {

// A grey texel (r = g = b = v) with its own alpha, so a mixed-up channel shows.
std::vector<std::uint8_t> greys(std::initializer_list<int> values, int alpha = 255) {
    std::vector<std::uint8_t> out;
    for (int v : values) out.insert(out.end(), {std::uint8_t(v), std::uint8_t(v), std::uint8_t(v), std::uint8_t(alpha)});
    return out;
}

}  // namespace

TEST(MipFilter, EachTexelIsTheRoundedMeanOfTheFourAboveItClampedAtASingleEdge) {
    struct Case {
        const char* what;
        int w, h;
        std::vector<std::uint8_t> src, want;
    } cases[] = {
        {"three quarters rounds up", 2, 2, greys({0, 0, 1, 2}), greys({1})},
        {"a quarter rounds down", 2, 2, greys({0, 0, 0, 1}), greys({0})},
        {"a half rounds up", 2, 2, greys({0, 0, 1, 1}), greys({1})},
        {"white stays white", 2, 2, greys({255, 255, 255, 255}), greys({255})},
        {"a row: each pair", 4, 1, greys({0, 100, 200, 255}), greys({50, 228})},
        {"a column: each pair", 1, 4, greys({10, 30, 50, 70}), greys({20, 60})},
        {"rows keep apart from columns", 4, 2, greys({0, 0, 100, 100, 40, 40, 200, 200}), greys({20, 150})},
        {"an odd width leaves its last column to the next level", 3, 2, greys({0, 8, 255, 0, 8, 255}), greys({4})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> out(64, 7);  // a used scratch buffer, too large
        halveRgba8(c.src.data(), c.w, c.h, out);
        EXPECT_EQ(out, c.want);
    }

    // Each channel by itself.
    const std::vector<std::uint8_t> src = {0, 10, 20, 0, 4, 10, 20, 255, 0, 10, 20, 255, 0, 10, 20, 255};
    std::vector<std::uint8_t> out;
    halveRgba8(src.data(), 2, 2, out);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 10, 20, 191}));
}

// The chain as the device runs it ends at one texel whatever the shape.
TEST(MipFilter, HalvingRepeatedlyEndsAtOneTexel) {
    std::vector<std::uint8_t> level, next;
    int w = 5, h = 17, levels = 0;
    level.assign(static_cast<size_t>(w * h * 4), 128);
    while (w > 1 || h > 1) {
        halveRgba8(level.data(), w, h, next);
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        ASSERT_EQ(next.size(), static_cast<size_t>(w * h * 4));
        level.swap(next);
        ++levels;
    }
    EXPECT_EQ(levels, 4);  // 5x17, 2x8, 1x4, 1x2, 1x1
    EXPECT_EQ(level, greys({128}, 128));
}
