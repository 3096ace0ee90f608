#include "battle_ui/EdgeArrows.h"

#include <algorithm>
#include <cmath>

using namespace hv;

namespace edgeArrows {

namespace {
bool near(float a, float b) { return std::fabs(a - b) < 0.01f; }

// The crossing lies on p's side of the centre c (the part of the line the arrow points along).
bool sameSide(float x, float y, Vector2 p, Vector2 c) {
    float dx = p.x - c.x, dy = p.y - c.y;
    return (x - c.x) * dx + (y - c.y) * dy > 0.0f;
}
}  // namespace

EdgeBands bandsFromFractions(const std::vector<Rect>& fractions, Vector2 size) {
    EdgeBands b;
    b.size = size;
    b.minLengthX = size.x;
    for (const Rect& f : fractions) {
        Rect r{f.x * size.x, f.y * size.y, f.width * size.x, f.height * size.y};
        b.maxLengthY += r.height;
        if (r.x < b.minLengthX) b.minLengthX = r.x;
        b.rects.push_back(r);
    }
    b.minLengthY = 0.0f;
    b.maxLengthX = size.x;
    return b;
}

bool cornerSearch(Vector2& p, const std::vector<Rect>& rects, int first, float inset, Vector2 c) {
    const float lift = inset * 0.72f;
    const bool vertical = near(p.x, c.x);
    const bool flat = near(p.y, c.y);
    if (vertical && flat) return false;  // no direction from the centre
    // Y = b + k X through the centre and p (not used for a vertical line).
    const float k = vertical ? 0.0f : (p.y - c.y) / (p.x - c.x);
    const float b = vertical ? 0.0f : (c.y * p.x - c.x * p.y) / (p.x - c.x);
    for (int i = std::min(first, static_cast<int>(rects.size()) - 1); i >= 0; --i) {
        const Rect& r = rects[static_cast<size_t>(i)];
        const float top = r.y + r.height;
        // The top side: a flat line never crosses it.
        if (!flat) {
            float xt = vertical ? p.x : (top - b) / k;
            if (r.x < xt && xt < r.x + r.width && sameSide(xt, top, p, c)) {
                p = {xt, top + lift};
                return true;
            }
        }
        // The left side: a vertical line never crosses it.
        if (!vertical) {
            float yl = b + k * r.x;
            if (r.y < yl && yl < top && sameSide(r.x, yl, p, c)) {
                p = {r.x - lift, yl};
                return true;
            }
        }
    }
    return false;
}

EdgeArrowPlace place(Vector2 v, const EdgeBands& bands, const EdgeArrowRules& rules) {
    const float o = rules.inset;
    const float width = bands.size.x, height = bands.size.y;
    const Vector2 centre = bands.size * 0.5f;
    EdgeArrowPlace out;
    float x = std::isfinite(v.x) ? v.x * width : 0.0f;
    float y = std::isfinite(v.y) ? v.y * height : 0.0f;
    Vector2 p{Mathf::Clamp(x, o, width - o), Mathf::Clamp(y, o, height - o)};
    const int n = static_cast<int>(bands.rects.size());
    if (near(p.x, o)) {
        out.rotation = 270.0f;
    } else if (near(p.x, width - o)) {
        out.rotation = 90.0f;
        if (bands.minLengthY < p.y && p.y < bands.maxLengthY) {
            out.rotation = 45.0f;
            if (rules.pinToEdge) p.x = width;
            cornerSearch(p, bands.rects, n - 1, o, centre);
        }
    } else {
        out.rotation = 0.0f;
        // The band of the controls along the bottom: an arrow on the top edge stays there.
        const bool topEdge = near(p.y, height - o);
        if (!topEdge && bands.minLengthX < p.x && p.x < bands.maxLengthX) {
            out.rotation = 45.0f;
            if (rules.pinToEdge) p.y = 0.0f;
            cornerSearch(p, bands.rects, rules.skipLastInBottom ? n - 2 : n - 1, o, centre);
        }
    }
    out.position = p;
    return out;
}

}  // namespace edgeArrows
