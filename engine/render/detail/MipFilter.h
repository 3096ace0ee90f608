// Internal to the render module: the CPU box filter that makes each smaller mipmap level of an
// RGBA8 texture from the one above it. Pure pixel arithmetic, no GL.
#pragma once

#include <cstdint>
#include <vector>

namespace hv::detail {

// The level below a w x h RGBA8 image (w, h >= 1): max(1, w / 2) x max(1, h / 2) texels, each
// the rounded mean of the 2 x 2 texels above it, clamped at an odd or single edge. out is
// resized to fit, so a caller's buffer is reused from level to level.
void halveRgba8(const std::uint8_t* src, int w, int h, std::vector<std::uint8_t>& out);

}  // namespace hv::detail
