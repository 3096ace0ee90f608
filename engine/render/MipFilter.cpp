/*
 * Builds the next smaller mip level of an RGBA image by averaging 2 x 2 texel blocks.
 */
#include "render/detail/MipFilter.h"

#include <algorithm>
#include <cstddef>

namespace hv::detail {

void halveRgba8(const std::uint8_t* src, int w, int h, std::vector<std::uint8_t>& out) {
    // A side never drops below 1: 5 x 1 becomes 2 x 1.
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    out.resize(static_cast<size_t>(nw) * static_cast<size_t>(nh) * 4);
    auto texel = [&](int x, int y) { return src + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4; };
    for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x) {
            // Clamping repeats the only column or row when a side is 1, so reads stay inside src.
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
            const std::uint8_t* p[4] = {texel(x0, y0), texel(x1, y0), texel(x0, y1), texel(x1, y1)};
            std::uint8_t* d = out.data() + (static_cast<size_t>(y) * static_cast<size_t>(nw) + static_cast<size_t>(x)) * 4;
            // Adding 2 rounds to nearest: a sum of 7 gives 2, not 1.
            for (int c = 0; c < 4; ++c) d[c] = static_cast<std::uint8_t>((p[0][c] + p[1][c] + p[2][c] + p[3][c] + 2) / 4);
        }
}

}  // namespace hv::detail
