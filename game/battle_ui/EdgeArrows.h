// Where an edge arrow sits: an enemy's mirrored viewport point pinned to the screen edge, turned
// along it, and kept clear of the rectangles where the controls sit by sliding it along the line
// from the screen centre until it lies just outside one. Pure geometry on the 800 x 480 layout
// (origin bottom-left), so the display and its tests share it.
#pragma once

#include <vector>

#include "math/Math.h"

struct EdgeBands {
    std::vector<hv::Rect> rects;  // exclusion rectangles in layout units, origin bottom-left
    float minLengthY = 0.0f, maxLengthY = 0.0f;  // the right band
    float minLengthX = 800.0f, maxLengthX = 800.0f;  // the horizontal band
};

struct EdgeArrowRules {
    float inset = 20.0f;
    bool pinToEdge = false;      // enemy arrows: x 800 in the right band, y 0 in the bottom band
    bool skipLastInBottom = false;  // the last rectangle is not tried in the bottom band
};

struct EdgeArrowPlace {
    hv::Vector2 position;
    float rotation = 0.0f;  // degrees about the axis facing the viewer
};

namespace edgeArrows {

constexpr float kWidth = 800.0f, kHeight = 480.0f;

// The bands of a set of rectangles given in screen fractions (scaled here to layout units).
EdgeBands bandsFromFractions(const std::vector<hv::Rect>& fractions);

// The arrow for viewport point v (mirrored when behind the camera).
EdgeArrowPlace place(hv::Vector2 v, const EdgeBands& bands, const EdgeArrowRules& rules);

// The corner search: slides p along the line from the centre (400, 240) onto the first of the
// rectangles `first`, first - 1, ... 0 it meets (its top side, then its left side); false when
// none is met.
bool cornerSearch(hv::Vector2& p, const std::vector<hv::Rect>& rects, int first, float inset);

}  // namespace edgeArrows
