// Where an edge arrow sits: an enemy's mirrored viewport point pinned to the screen edge, turned
// along it, and kept clear of the rectangles where the controls sit by sliding it along the line
// from the screen centre until it lies just outside one. Pure geometry on the layout units the
// screen shows (800 x 480 on the reference shape, more across or up on others; origin
// bottom-left), so the display and its tests share it.
#pragma once

#include <vector>

#include "math/Math.h"

struct EdgeBands {
    hv::Vector2 size{800.0f, 480.0f};  // the screen in layout units
    std::vector<hv::Rect> rects;  // exclusion rectangles in layout units, origin bottom-left
    float minLengthY = 0.0f, maxLengthY = 0.0f;  // the right band
    float minLengthX = 800.0f, maxLengthX = 800.0f;  // the horizontal band
};

struct EdgeArrowRules {
    float inset = 20.0f;
    bool pinToEdge = false;      // enemy arrows: onto the right edge in the right band, y 0 in the bottom band
    bool skipLastInBottom = false;  // the last rectangle is not tried in the bottom band
};

struct EdgeArrowPlace {
    hv::Vector2 position;
    float rotation = 0.0f;  // degrees about the axis facing the viewer
};

namespace edgeArrows {

// The bands of a set of rectangles given in fractions of a screen of `size` layout units.
EdgeBands bandsFromFractions(const std::vector<hv::Rect>& fractions, hv::Vector2 size = {800.0f, 480.0f});

// The arrow for viewport point v (mirrored when behind the camera).
EdgeArrowPlace place(hv::Vector2 v, const EdgeBands& bands, const EdgeArrowRules& rules);

// The corner search: slides p along the line from the screen's centre onto the first of the
// rectangles `first`, first - 1, ... 0 it meets (its top side, then its left side); false when
// none is met.
bool cornerSearch(hv::Vector2& p, const std::vector<hv::Rect>& rects, int first, float inset,
                  hv::Vector2 centre = {400.0f, 240.0f});

}  // namespace edgeArrows
