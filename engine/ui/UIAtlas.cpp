/*
 * Turns the atlas JSON into sprite placements inside one texture, draws pictures and glyphs in
 * software and uploads them piece by piece. loadFromText parses the recipes, packs them and leaves
 * the remaining rows to glyphs; a picture then goes from recipe to float canvas to 8-bit RGBA to
 * its texture rectangle. It gets there through use(), which draws on demand, or through a worker
 * thread whose finished buffers beginFrame() uploads within a budget. Both claim pictures through
 * states kept under one mutex, so a picture is not drawn twice for the texture. The worker reads
 * the font and recipes without a lock and must be stopped before either changes.
 */
#include "ui/UIAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <condition_variable>
#include <map>
#include <thread>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include "base/Log.h"
#include "core/JsonText.h"
#include "core/Utf8.h"
#include "platform/File.h"
#include "platform/Resources.h"
#include "platform/ThreadSignals.h"
#include "render/Overlay.h"
#include "ui/FontCheck.h"

namespace hv {

using json = nlohmann::json;

// ---------------------------------------------------------------- font

struct UIFont::Impl {
    // stbtt_fontinfo keeps a pointer into these bytes rather than a copy, so they must stay
    // unchanged and in place for as long as info is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    // In unscaled font units; descent is normally negative, since it is measured upward from the
    // baseline.
    int ascent = 0, descent = 0, lineGap = 0;
};

UIFont::UIFont() = default;
UIFont::~UIFont() = default;

// Starts from a fresh Impl and ok_ false, so after a failed read the metric methods return their
// fallbacks instead of values of the font loaded before.
bool UIFont::load(const std::string& path, std::string* error) {
    ok_ = false;
    path_ = path;
    impl_ = std::make_unique<Impl>();
    ReadResult file = File::read(path);
    if (file.status != ReadStatus::Ok) {
        if (error) *error = str("cannot read the font file ", path, " (", file.error, ")");
        return false;
    }
    return loadFromMemory(std::move(file.text), path, error);
}

// Copies the bytes into the new Impl before checking them, because both the check and stb_truetype
// must see the buffer that will be kept. ok_ becomes true only at the very end, so the other
// methods never touch a half-initialised info.
bool UIFont::loadFromMemory(std::string bytes, const std::string& name, std::string* error) {
    ok_ = false;
    path_ = name;
    impl_ = std::make_unique<Impl>();
    impl_->data.assign(bytes.begin(), bytes.end());
    std::string why;
    // stb_truetype trusts every offset in the file: it only ever sees a checked one.
    if (!checkTrueTypeFont(impl_->data.data(), impl_->data.size(), why) ||
        !stbtt_InitFont(&impl_->info, impl_->data.data(), 0)) {
        // error may be null; when the check gave no reason, the message says "refused".
        if (error) *error = str("the font file ", name, " is not a usable TrueType font: ", why.empty() ? "refused" : why);
        impl_->data.clear();
        return false;
    }
    stbtt_GetFontVMetrics(&impl_->info, &impl_->ascent, &impl_->descent, &impl_->lineGap);
    ok_ = true;
    return true;
}

namespace {
// The scale makes ascent minus descent equal to size. With ascent 1900 and descent -500 font
// units, size 24 gives 24 / 2400 = 0.01, hence an ascent of 19 and a descent of -5.
float fontScale(const stbtt_fontinfo& info, float size) { return stbtt_ScaleForPixelHeight(&info, size); }
}  // namespace

// Without a font the fallbacks 0.76 and -0.24 still add up to a line exactly size high, so text
// layout keeps sensible numbers.
float UIFont::ascent(float size) const { return ok_ ? impl_->ascent * fontScale(impl_->info, size) : size * 0.76f; }
float UIFont::descent(float size) const { return ok_ ? impl_->descent * fontScale(impl_->info, size) : -size * 0.24f; }
float UIFont::lineGap(float size) const { return ok_ ? impl_->lineGap * fontScale(impl_->info, size) : 0.0f; }

// Horizontal pen movement for one character, without kerning; half the size per character when
// there is no font.
float UIFont::advance(char32_t cp, float size) const {
    if (!ok_) return size * 0.5f;
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(cp), &adv, &lsb);
    return adv * fontScale(impl_->info, size);
}

// The correction to add between a and b, in that order; the advance of a is not included.
float UIFont::kerning(char32_t a, char32_t b, float size) const {
    if (!ok_) return 0.0f;
    return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b)) *
           fontScale(impl_->info, size);
}

// Glyph index 0 is the font's "missing" glyph, so a character mapped to it counts as absent.
bool UIFont::hasGlyph(char32_t cp) const {
    return ok_ && stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)) != 0;
}

// Measures the box rasterize() would fill, without drawing. A blank character such as a space is a
// success with a zero box; false means no font, an unusable scale or a box over kMaxGlyphTexels.
// glyph() reserves texture room from this result, so both methods must keep computing the box the
// same way.
bool UIFont::glyphBox(char32_t cp, float pixelSize, int& w, int& h, int& xoff, int& yoff) const {
    w = h = xoff = yoff = 0;
    if (!ok_) return false;
    float scale = fontScale(impl_->info, pixelSize);
    // Written as a negated comparison so that a NaN scale is refused too.
    if (!(scale > 0.0f) || !std::isfinite(scale)) return false;
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(cp), scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return true;
    if (x1 - x0 > kMaxGlyphTexels || y1 - y0 > kMaxGlyphTexels) return false;
    w = x1 - x0;
    h = y1 - y0;
    xoff = x0;
    yoff = y0;
    return true;
}

// Fills bitmap with w x h coverage bytes, the top row first and without row padding. xoff and yoff
// lead from the pen position on the baseline to the bitmap's top-left texel; yoff is negative for
// what stands above the baseline. Blank glyphs and refusals leave the bitmap empty and differ only
// in the result.
bool UIFont::rasterize(char32_t cp, float pixelSize, std::vector<std::uint8_t>& bitmap, int& w, int& h, int& xoff,
                       int& yoff) const {
    w = h = xoff = yoff = 0;
    bitmap.clear();
    if (!ok_) return false;
    const float scale = fontScale(impl_->info, pixelSize);
    if (!(scale > 0.0f) || !std::isfinite(scale)) return false;
    const int glyph = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return true;
    if (x1 - x0 > kMaxGlyphTexels || y1 - y0 > kMaxGlyphTexels) return false;
    w = x1 - x0;
    h = y1 - y0;
    xoff = x0;
    yoff = y0;
    stbtt_vertex* v = nullptr;
    const int n = stbtt_GetGlyphShape(&impl_->info, glyph, &v);
    // The rasteriser writes where the points say: keep them inside the glyph's box, from which
    // the bitmap's size was taken.
    int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    stbtt_GetGlyphBox(&impl_->info, glyph, &bx0, &by0, &bx1, &by1);
    // stb stores outline coordinates as short, hence the cast back after clamping in int.
    auto clampTo = [](short& c, int lo, int hi) { c = static_cast<short>(std::clamp(static_cast<int>(c), lo, hi)); };
    for (int i = 0; i < n; ++i) {
        clampTo(v[i].x, bx0, bx1);
        clampTo(v[i].y, by0, by1);
        clampTo(v[i].cx, bx0, bx1);
        clampTo(v[i].cy, by0, by1);
    }
    // The stride handed over below is w, so the buffer holds exactly w * h bytes.
    bitmap.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    stbtt__bitmap target{w, h, w, bitmap.data()};
    // Curves are flattened to within 0.35 texel. Passing x0, y0 moves the box to the bitmap's
    // origin, and the 1 after them inverts y, since font outlines go up while bitmap rows go down.
    stbtt_Rasterize(&target, 0.35f, v, n, scale, scale, 0.0f, 0.0f, x0, y0, 1, impl_->info.userdata);
    // stbtt_GetGlyphShape allocated the vertices, and the caller has to free them.
    STBTT_free(v, impl_->info.userdata);
    return true;
}

// ---------------------------------------------------------------- recipes

namespace {

// Straight (not premultiplied) alpha with components nominally 0 to 1; values outside that range
// are clamped only when drawPicture converts them to bytes.
struct RGBA {
    float r = 0, g = 0, b = 0, a = 0;
};

// A float picture whose row 0 is the top. Recipe geometry has y going up, so the drawing code
// flips rows before calling blend() or erase().
struct Canvas {
    int w = 0, h = 0;
    std::vector<RGBA> px;
    void init(int width, int height) {
        w = width;
        h = height;
        px.assign(static_cast<size_t>(w) * static_cast<size_t>(h), RGBA{});
    }
    // Gives every clear texel next to a drawn one the average colour of its drawn neighbours (alpha
    // stays 0), so that filtering at a picture's edges blends toward its own colour, not black.
    void bleed() {
        // Neighbours are read from px and results go to out; writing in place would let freshly
        // coloured texels feed the next ones and smear the colour across the picture.
        std::vector<RGBA> out = px;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)].a > 0) continue;
                float r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const RGBA& c = px[static_cast<size_t>(ny) * static_cast<size_t>(w) + static_cast<size_t>(nx)];
                        if (c.a <= 0) continue;
                        r += c.r * c.a;
                        g += c.g * c.a;
                        b += c.b * c.a;
                        n += c.a;
                    }
                // The average is weighted by alpha: a red neighbour at alpha 1 and a blue one at
                // 0.5 give n = 1.5 and the colour (0.67, 0, 0.33).
                if (n > 0) out[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = {r / n, g / n, b / n, 0};
            }
        px.swap(out);
    }
    // Takes away `amount` (0..1) of what is there.
    void erase(int x, int y, float amount) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        // Only alpha drops, the colour stays, so a partly erased texel keeps its hue.
        px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)].a *= 1.0f - Mathf::Clamp01(amount);
    }
    // Source-over with straight alpha.
    void blend(int x, int y, const RGBA& c, float coverage) {
        // Texels outside the canvas are dropped here, which lets drawText place glyphs that stick
        // out of the picture.
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        float sa = c.a * coverage;
        if (sa <= 0.0f) return;
        RGBA& d = px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        // Because alpha is straight, the colours are divided by the resulting alpha. White at
        // coverage 0.5 over opaque black gives oa = 0.5 + 1 * 0.5 = 1 and r = 0.5; over an empty
        // texel it gives alpha 0.5 and pure white.
        float oa = sa + d.a * (1.0f - sa);
        if (oa <= 0.0f) return;
        d.r = (c.r * sa + d.r * d.a * (1.0f - sa)) / oa;
        d.g = (c.g * sa + d.g * d.a * (1.0f - sa)) / oa;
        d.b = (c.b * sa + d.b * d.a * (1.0f - sa)) / oa;
        d.a = oa;
    }
};

// One parsed picture, or one layer of it. Lengths are in layout units and become texels by
// multiplying with the raster scale, while points and box are fractions with y going up. A radius,
// thickness or text size of -1 means "derive it from the shorter side" when drawing.
struct Recipe {
    std::string shape = "rect";
    float w = 0, h = 0;
    bool hasFill = false;
    RGBA fill{1, 1, 1, 1};
    std::vector<RGBA> gradient;          // stops, first to last; empty: plain fill
    enum class GradientDir { Vertical, Horizontal, Radial } gradientDir = GradientDir::Vertical;
    float soft = 0;                       // edge fade width, layout units
    bool erase = false;                   // "mode": "erase": clears what lies below
    float border = 0;
    RGBA borderColor{0, 0, 0, 1};
    float radius = -1;
    // When not positive, the stroke is 14% of the shorter side and at least 2 layout units.
    float thickness = -1;
    std::string direction = "right";
    std::vector<Vector2> points;
    float inset = 0;
    std::string text;
    RGBA textColor{1, 1, 1, 1};
    float textSize = -1;
    Vector2 textOffset;
    // Left, bottom, right, top: the margins of a nine-slice sprite.
    float slice[4] = {0, 0, 0, 0};
    bool hasSlice = false;
    float box[4] = {0, 0, 1, 1};  // fractions of the parent box (layers)
    float rasterScale = -1;        // texels per layout unit for this sprite (-1: the atlas')
    std::vector<Recipe> layers;
};

// Carries a parse error up to loadFromText, which catches it per sprite, so a bad recipe costs
// only its own picture.
struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Accepts a hex string, with or without '#', or an array of 3 or 4 numbers; a missing alpha is 1.
// "#ff8000" becomes (1, 0.502, 0, 1). Array components are taken as they are, not divided by 255.
RGBA colourFrom(const json& j, const std::string& where) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        if (s.size() != 6 && s.size() != 8) throw RecipeError(where + ": expected a colour #rrggbb or #rrggbbaa");
        // strtol stops at the first character that is not a hex digit, so end must have reached
        // the terminator or the pair is refused.
        auto byte = [&](size_t i) -> float {
            char* end = nullptr;
            std::string part = s.substr(i, 2);
            long v = std::strtol(part.c_str(), &end, 16);
            if (!end || *end) throw RecipeError(where + ": bad colour '" + j.get<std::string>() + "'");
            return static_cast<float>(v) / 255.0f;
        };
        return {byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 1.0f};
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        RGBA c{0, 0, 0, 1};
        float* f[4] = {&c.r, &c.g, &c.b, &c.a};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) throw RecipeError(where + ": colour components must be numbers");
            *f[i] = j[i].get<float>();
        }
        return c;
    }
    throw RecipeError(where + ": expected a colour #rrggbb or #rrggbbaa or [r, g, b, a]");
}

float numberFrom(const json& j, const std::string& where) {
    if (!j.is_number()) throw RecipeError(where + ": expected a number");
    return j.get<float>();
}

// The names the parser accepts. Each one except "none" has a branch in ShapeFn; a name added only
// here would parse and then draw nothing, because its distance would be 1e9 everywhere.
const char* const kShapes[] = {"none", "rect", "roundrect", "ellipse", "ring", "triangle", "diamond", "star",
                               "hexagon", "chevron", "cross", "check", "polygon", "arrow", "plus", "line"};

// Builds a Recipe and throws RecipeError on the first problem, unknown keys included, so a
// misspelt field is reported instead of ignored. size, slice, rasterScale and layers belong to a
// sprite and box to a layer; since a layer may not have layers, the recursion is one level deep.
Recipe parseRecipe(const json& j, const std::string& where, bool isLayer) {
    if (!j.is_object()) throw RecipeError(where + ": expected an object");
    Recipe r;
    for (auto& [key, v] : j.items()) {
        std::string at = where + "." + key;
        // Keys beginning with "//" serve as comments in the data.
        if (key.rfind("//", 0) == 0) continue;
        if (key == "shape") {
            if (!v.is_string()) throw RecipeError(at + ": expected text");
            r.shape = v.get<std::string>();
            if (std::find(std::begin(kShapes), std::end(kShapes), r.shape) == std::end(kShapes))
                throw RecipeError(at + ": unknown shape '" + r.shape + "'");
        } else if (key == "size" && !isLayer) {
            if (!v.is_array() || v.size() != 2) throw RecipeError(at + ": expected [width, height]");
            r.w = numberFrom(v[0], at);
            r.h = numberFrom(v[1], at);
            if (r.w <= 0 || r.h <= 0 || r.w > 1024 || r.h > 1024) throw RecipeError(at + ": size out of range 1..1024");
        } else if (key == "box" && isLayer) {
            if (!v.is_array() || v.size() != 4) throw RecipeError(at + ": expected [x, y, width, height]");
            for (int i = 0; i < 4; ++i) r.box[i] = numberFrom(v[static_cast<size_t>(i)], at);
        } else if (key == "fill") {
            r.fill = colourFrom(v, at);
            r.hasFill = true;
        } else if (key == "gradient") {
            // fillAt() interpolates between two neighbouring stops and indexes size - 2, so fewer
            // than two must never get through.
            if (!v.is_array() || v.size() < 2 || v.size() > 8)
                throw RecipeError(at + ": expected 2 to 8 colours, first to last");
            for (const json& c : v) r.gradient.push_back(colourFrom(c, at));
        } else if (key == "gradientDir") {
            std::string d = v.is_string() ? v.get<std::string>() : "";
            if (d == "vertical") r.gradientDir = Recipe::GradientDir::Vertical;
            else if (d == "horizontal") r.gradientDir = Recipe::GradientDir::Horizontal;
            else if (d == "radial") r.gradientDir = Recipe::GradientDir::Radial;
            else throw RecipeError(at + ": expected vertical, horizontal or radial");
        } else if (key == "soft") {
            r.soft = numberFrom(v, at);
            if (r.soft < 0 || r.soft > 256) throw RecipeError(at + ": expected 0 to 256");
        } else if (key == "mode") {
            std::string m = v.is_string() ? v.get<std::string>() : "";
            if (m != "normal" && m != "erase") throw RecipeError(at + ": expected normal or erase");
            r.erase = m == "erase";
        } else if (key == "border") {
            r.border = numberFrom(v, at);
        } else if (key == "borderColor") {
            r.borderColor = colourFrom(v, at);
        } else if (key == "radius") {
            r.radius = numberFrom(v, at);
        } else if (key == "thickness") {
            r.thickness = numberFrom(v, at);
        } else if (key == "direction") {
            if (!v.is_string()) throw RecipeError(at + ": expected up, down, left or right");
            r.direction = v.get<std::string>();
            if (r.direction != "up" && r.direction != "down" && r.direction != "left" && r.direction != "right")
                throw RecipeError(at + ": expected up, down, left or right");
        } else if (key == "points") {
            if (!v.is_array() || v.size() < 2) throw RecipeError(at + ": expected [x, y] points");
            for (const json& p : v) {
                if (!p.is_array() || p.size() != 2) throw RecipeError(at + ": expected [x, y] points");
                r.points.push_back({numberFrom(p[0], at), numberFrom(p[1], at)});
            }
        } else if (key == "inset") {
            r.inset = numberFrom(v, at);
        } else if (key == "text") {
            if (!v.is_string()) throw RecipeError(at + ": expected text");
            r.text = v.get<std::string>();
        } else if (key == "textColor") {
            r.textColor = colourFrom(v, at);
        } else if (key == "textSize") {
            r.textSize = numberFrom(v, at);
        } else if (key == "textOffset") {
            if (!v.is_array() || v.size() != 2) throw RecipeError(at + ": expected [x, y]");
            r.textOffset = {numberFrom(v[0], at), numberFrom(v[1], at)};
        } else if (key == "slice" && !isLayer) {
            r.hasSlice = true;
            if (v.is_number()) {
                // A single number sets all four margins.
                for (float& s : r.slice) s = v.get<float>();
            } else if (v.is_array() && v.size() == 4) {
                for (int i = 0; i < 4; ++i) r.slice[i] = numberFrom(v[static_cast<size_t>(i)], at);
            } else {
                throw RecipeError(at + ": expected a number or [left, bottom, right, top]");
            }
        } else if (key == "rasterScale" && !isLayer) {
            r.rasterScale = numberFrom(v, at);
            if (r.rasterScale < 0.5f || r.rasterScale > 4) throw RecipeError(at + ": expected 0.5 to 4");
        } else if (key == "layers" && !isLayer) {
            if (!v.is_array()) throw RecipeError(at + ": expected a list of recipes");
            // The index becomes part of the path in error messages, as in "sprite
            // 'x'.layers[1].fill".
            for (size_t i = 0; i < v.size(); ++i) r.layers.push_back(parseRecipe(v[i], str(at, "[", i, "]"), true));
        } else {
            throw RecipeError(where + ": unknown recipe field '" + key + "'");
        }
    }
    // Checks that involve several fields wait until all keys are read, because the keys can come
    // in any order.
    if (!isLayer && (r.w <= 0 || r.h <= 0)) throw RecipeError(where + ": missing \"size\": [width, height]");
    if (r.shape == "polygon" && r.points.size() < 3) throw RecipeError(where + ": a polygon needs \"points\"");
    if (r.shape == "line" && r.points.size() < 2) throw RecipeError(where + ": a line needs two or more \"points\"");
    return r;
}

// Signed distances (negative inside), in texels, y up.
float sdBox(Vector2 p, Vector2 half, float radius) {
    // Limits the radius to half the shorter side: 100 on a 40 x 20 box becomes 10, which gives a
    // pill.
    radius = std::min(radius, std::min(half.x, half.y));
    // q is the offset from the corner circle's centre, folded into one quadrant. For half (10, 5)
    // and radius 0, the point (13, 0) has q = (3, -5) and distance 3; the centre has q = (-10, -5)
    // and distance -5.
    Vector2 q{std::fabs(p.x) - half.x + radius, std::fabs(p.y) - half.y + radius};
    Vector2 qm{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return qm.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Exact for a circle, an approximation otherwise: the normalised distance is scaled by the smaller
// half axis. With half (20, 10) the point (22, 0) gives (1.1 - 1) * 10 = 1 though it is 2 away, so
// edges and soft fades look wider along the long axis.
float sdEllipse(Vector2 p, Vector2 half) {
    float k = std::min(half.x, half.y);
    if (half.x <= 0 || half.y <= 0) return 1e9f;
    Vector2 n{p.x / half.x, p.y / half.y};
    return (n.magnitude() - 1.0f) * k;
}

float sdSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 pa = p - a, ba = b - a;
    float len2 = Vector2::Dot(ba, ba);
    // A segment of zero length has no direction; t = 0 then gives the distance to a, so a repeated
    // point draws a dot.
    float t = len2 > 0 ? Mathf::Clamp01(Vector2::Dot(pa, ba) / len2) : 0.0f;
    return (pa - ba * t).magnitude();
}

// The distance is the nearest edge's, the sign comes from counting edge crossings to the right of
// p. v must not be empty, as v[0] is read at once; the caller tests that.
float sdPolygon(Vector2 p, const std::vector<Vector2>& v) {
    float d = Vector2::Dot(p - v[0], p - v[0]);
    bool inside = false;
    // j starts at the last point, so the outline closes itself without repeating the first one.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        Vector2 e = v[j] - v[i];
        Vector2 w = p - v[i];
        float len2 = Vector2::Dot(e, e);
        float t = len2 > 0 ? Mathf::Clamp01(Vector2::Dot(w, e) / len2) : 0.0f;
        Vector2 b = w - e * t;
        d = std::min(d, Vector2::Dot(b, b));
        // The > on both ends counts a vertex shared by two edges once, and a horizontal edge never
        // passes the first test, which keeps the division after it away from zero.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    // Squared distances were compared in the loop, so one square root is enough.
    return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

Vector2 turn(Vector2 p, const std::string& dir) {
    // Points authored pointing right (fractions, centre 0.5, 0.5) turned toward dir.
    Vector2 c{p.x - 0.5f, p.y - 0.5f};
    // Quarter turns about the centre. For "up" the tip (1, 0.5) has c = (0.5, 0), which turns into
    // (0, 0.5) and so to (0.5, 1), the middle of the top edge; "right" leaves the point alone.
    Vector2 r = c;
    if (dir == "up") r = {-c.y, c.x};
    else if (dir == "left") r = {-c.x, -c.y};
    else if (dir == "down") r = {c.y, -c.x};
    return {r.x + 0.5f, r.y + 0.5f};
}

// A recipe's shape as a signed distance function. The constructor turns the shape name into
// texel-space geometry once, and operator() is then evaluated for each texel. Build one per box:
// all coordinates already include the box's position and size.
struct ShapeFn {
    // Box in texels: x0, y0 (bottom-left, y up), width, height.
    float x0, y0, bw, bh;
    // A reference, so the recipe has to outlive this object.
    const Recipe& r;
    // Texels per layout unit.
    float rs;
    std::vector<Vector2> poly;                       // texel space
    std::vector<std::pair<Vector2, Vector2>> segs;  // strokes
    float stroke = 0;

    ShapeFn(float bx, float by, float w, float h, const Recipe& rec, float rasterScale)
        : x0(bx), y0(by), bw(w), bh(h), r(rec), rs(rasterScale) {
        auto toTex = [&](Vector2 f) { return Vector2{x0 + f.x * bw, y0 + f.y * bh}; };
        // A 40 x 40 unit box at rs 2 is 80 texels wide: 80 / 2 * 0.14 = 5.6 units, and a stroke of
        // 11.2 texels. Dividing by rs first keeps the 2 unit minimum independent of the raster
        // scale.
        stroke = (r.thickness > 0 ? r.thickness : std::max(2.0f, std::min(bw, bh) / rs * 0.14f)) * rs;
        const std::string& s = r.shape;
        std::vector<Vector2> f;
        if (s == "triangle") f = {{0, 0}, {1, 0.5f}, {0, 1}};
        else if (s == "diamond") f = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
        else if (s == "hexagon") {
            // Corners at 0, 60, ... degrees put a point at the right and the left; in a box that
            // is not square the hexagon stretches with it.
            for (int i = 0; i < 6; ++i) {
                float a = Mathf::PI / 3.0f * static_cast<float>(i);
                f.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
            }
        } else if (s == "star") {
            // Ten points alternate between the outer radius 0.5 and the inner 0.2, starting with
            // an outer one at the top; the whole star sits 0.02 lower, so its tip is at 0.98.
            for (int i = 0; i < 10; ++i) {
                float a = Mathf::PI * 0.5f + Mathf::PI / 5.0f * static_cast<float>(i);
                float rad = (i % 2 == 0) ? 0.5f : 0.2f;
                f.push_back({0.5f + rad * std::cos(a), 0.5f + rad * std::sin(a) - 0.02f});
            }
        } else if (s == "arrow") {
            f = {{0, 0.35f}, {0.55f, 0.35f}, {0.55f, 0.1f}, {1, 0.5f}, {0.55f, 0.9f}, {0.55f, 0.65f}, {0, 0.65f}};
        } else if (s == "polygon") {
            for (Vector2 p : r.points) poly.push_back(toTex(p));
        }
        // The direction turns only these two and the chevron, which turns its own points below;
        // other shapes ignore it.
        if (s == "triangle" || s == "arrow")
            for (Vector2& p : f) p = turn(p, r.direction);
        for (Vector2 p : f) poly.push_back(toTex(p));
        classify();
        // Half the stroke as a fraction of the shorter side: 11.2 texels in a box of 80 give 0.07,
        // so a stroke runs from 0.07 to 0.93 and its round end just touches the box. The max
        // avoids dividing by a side near zero.
        float m = stroke * 0.5f / std::max(1.0f, std::min(bw, bh));  // keep strokes inside the box
        if (s == "cross") {
            segs = {{toTex({m, m}), toTex({1 - m, 1 - m})}, {toTex({m, 1 - m}), toTex({1 - m, m})}};
        } else if (s == "plus") {
            segs = {{toTex({m, 0.5f}), toTex({1 - m, 0.5f})}, {toTex({0.5f, m}), toTex({0.5f, 1 - m})}};
        } else if (s == "check") {
            segs = {{toTex({0.12f, 0.5f}), toTex({0.4f, 0.2f})}, {toTex({0.4f, 0.2f}), toTex({0.9f, 0.82f})}};
        } else if (s == "line") {
            // An open line through the points: the last is not joined to the first.
            for (size_t i = 0; i + 1 < r.points.size(); ++i) segs.push_back({toTex(r.points[i]), toTex(r.points[i + 1])});
        } else if (s == "chevron") {
            Vector2 a = turn({0.3f, 0.1f}, r.direction), b = turn({0.72f, 0.5f}, r.direction),
                    c = turn({0.3f, 0.9f}, r.direction);
            segs = {{toTex(a), toTex(b)}, {toTex(b), toTex(c)}};
        }
    }

    // Chosen once so that operator() need not compare shape names at each texel. Other covers the
    // shapes made of segs or poly.
    enum class Kind { Rect, RoundRect, Ellipse, Ring, Other };
    // Default member initialisers run before the constructor's body, so what classify() sets there
    // is not overwritten by these.
    Kind kind = Kind::Other;
    float cornerRadius = 0;

    void classify() {
        const std::string& s = r.shape;
        if (s == "rect") kind = Kind::Rect;
        else if (s == "roundrect") kind = Kind::RoundRect;
        else if (s == "ellipse") kind = Kind::Ellipse;
        else if (s == "ring") kind = Kind::Ring;
        // A radius of 0 counts as given and makes sharp corners; only a negative one becomes 20%
        // of the shorter side.
        cornerRadius = (r.radius >= 0 ? r.radius : std::min(bw, bh) / rs * 0.2f) * rs;
    }

    // Distance in texels from p (y up) to the shape's edge, negative inside.
    float operator()(Vector2 p) const {
        Vector2 c{x0 + bw * 0.5f, y0 + bh * 0.5f};
        Vector2 half{bw * 0.5f, bh * 0.5f};
        switch (kind) {
            case Kind::Rect: return sdBox(p - c, half, 0.0f);
            case Kind::RoundRect: return sdBox(p - c, half, cornerRadius);
            case Kind::Ellipse: return sdEllipse(p - c, half);
            case Kind::Ring: {
                float d = sdEllipse(p - c, half);
                // Keeps the band from the ellipse's edge to stroke inside it. With stroke 4, d =
                // -2 gives max(-2, -2) = -2, in the ring, and d = -6 gives max(-6, 2) = 2, in the
                // hole.
                return std::max(d, -(d + stroke));
            }
            case Kind::Other: break;
        }
        // Strokes are the union of their segments, each thickened by half the stroke on either
        // side, which also rounds ends and joints.
        if (!segs.empty()) {
            float d = 1e9f;
            for (auto& [a, b] : segs) d = std::min(d, sdSegment(p, a, b));
            return d - stroke * 0.5f;
        }
        if (!poly.empty()) return sdPolygon(p, poly);
        // Far outside everywhere, so nothing is drawn for a shape without geometry.
        return 1e9f;
    }
};

// Draws one line of text centred on (cx, cy), with y up and size in texels. It measures the width
// first and then places glyphs with the same advances and kerning; if the two loops came to
// differ, the text would sit off centre.
void drawText(Canvas& cv, const UIFont& font, const std::string& text, float size, RGBA colour, float cx, float cy) {
    if (!font.ok() || text.empty() || size <= 0) return;
    std::u32string cps = utf8::decode(text);
    float width = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        width += font.advance(cps[i], size);
        if (i + 1 < cps.size()) width += font.kerning(cps[i], cps[i + 1], size);
    }
    float asc = font.ascent(size), desc = font.descent(size);
    // Canvas rows go down; the baseline sits so that the line box is centred on cy (y up).
    float baselineUp = cy - (asc + desc) * 0.5f;
    float penX = cx - width * 0.5f;
    std::vector<std::uint8_t> bm;
    for (size_t i = 0; i < cps.size(); ++i) {
        int w, h, xo, yo;
        // A refused or blank glyph draws nothing, but the pen still moves on by its advance.
        if (font.rasterize(cps[i], size, bm, w, h, xo, yo) && w > 0) {
            // Only the drawing position is rounded; penX keeps its fraction, so rounding errors do
            // not add up along the text.
            int gx = static_cast<int>(std::lround(penX)) + xo;
            // Turns the baseline into a canvas row: with height 40 and a baseline 12 up, the row
            // is 28, and yo = -10 puts the glyph's top at row 18.
            int gyTop = static_cast<int>(std::lround(static_cast<float>(cv.h) - baselineUp)) + yo;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    float cov = bm[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] / 255.0f;
                    cv.blend(gx + x, gyTop + y, colour, cov);
                }
        }
        penX += font.advance(cps[i], size);
        if (i + 1 < cps.size()) penX += font.kerning(cps[i], cps[i + 1], size);
    }
}

// The fill colour at a texel: plain, or the gradient's stops spread evenly along its direction.
RGBA fillAt(const Recipe& r, Vector2 p, float x0, float y0, float w, float h) {
    // A gradient takes precedence over a plain fill when a recipe has both.
    if (r.gradient.empty()) return r.fill;
    float t = 0.5f;  // 0 at the first stop, 1 at the last
    switch (r.gradientDir) {
        // p.y goes up, so the 1 - puts the first stop at the top.
        case Recipe::GradientDir::Vertical: t = h > 0 ? 1.0f - (p.y - y0) / h : 0.5f; break;
        case Recipe::GradientDir::Horizontal: t = w > 0 ? (p.x - x0) / w : 0.5f; break;
        case Recipe::GradientDir::Radial: {
            // 0 at the centre and 1 where the ellipse touches the box; the corners reach about
            // 1.41 and are clamped to the last stop.
            Vector2 n{w > 0 ? (p.x - x0 - w * 0.5f) / (w * 0.5f) : 0.0f, h > 0 ? (p.y - y0 - h * 0.5f) / (h * 0.5f) : 0.0f};
            t = n.magnitude();
            break;
        }
    }
    // With three stops t = 0.75 becomes 1.5: i = 1, f = 0.5, halfway between the second and the
    // third. At t = 1 the value is 2, i is held at 1 and f = 1 gives exactly the last stop.
    t = Mathf::Clamp01(t) * static_cast<float>(r.gradient.size() - 1);
    size_t i = std::min(static_cast<size_t>(t), r.gradient.size() - 2);
    float f = t - static_cast<float>(i);
    const RGBA &a = r.gradient[i], &b = r.gradient[i + 1];
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

// Draws a recipe into the box (bx, by, bw, bh), in texels with y up: first its shape, then its
// text, then its layers in list order, so later ones cover or erase earlier ones.
void drawRecipe(Canvas& cv, const UIFont& font, const Recipe& r, float bx, float by, float bw, float bh, float rs) {
    // The inset shrinks the shape only; the text and the layers go by the full box.
    float inset = r.inset * rs;
    float x0 = bx + inset, y0 = by + inset, w = bw - 2 * inset, h = bh - 2 * inset;
    if (r.shape != "none" && w > 0 && h > 0) {
        ShapeFn sdf(x0, y0, w, h, r, rs);
        float border = r.border * rs;
        float soft = r.soft * rs;  // coverage falls from 1 at the edge to 0 this far outside
        // Widens the area visited by the soft fade plus a texel for edge smoothing; without it the
        // fade would be cut off at the box. The clamps below keep the loops on the canvas.
        int reach = static_cast<int>(std::ceil(soft)) + 1;
        int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - reach);
        int ix1 = std::min(cv.w, static_cast<int>(std::ceil(x0 + w)) + reach);
        int iyUp0 = std::max(0, static_cast<int>(std::floor(y0)) - reach);
        int iyUp1 = std::min(cv.h, static_cast<int>(std::ceil(y0 + h)) + reach);
        auto coverage = [&](float d) {
            // A hard edge ramps over one texel: distance -0.5 gives 1, 0 gives 0.5 and 0.5 gives
            // 0. A soft one is full up to the edge and falls off quadratically outside, to 0.25 at
            // half the soft width.
            if (soft <= 0) return Mathf::Clamp01(0.5f - d);
            float t = Mathf::Clamp01(d / soft);
            return (1.0f - t) * (1.0f - t);
        };
        for (int yu = iyUp0; yu < iyUp1; ++yu) {
            for (int x = ix0; x < ix1; ++x) {
                // Samples at the texel's centre.
                Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(yu) + 0.5f};
                float d = sdf(p);
                float cov = coverage(d);
                if (cov <= 0) continue;
                // From y up to rows going down: on a canvas 10 high, yu = 0 is row 9.
                int row = cv.h - 1 - yu;
                RGBA fill = fillAt(r, p, x0, y0, w, h);
                if (r.erase) {
                    // The fill's alpha is the strength, so a gradient in alpha erases gradually;
                    // its colour and the border play no part.
                    cv.erase(x, row, fill.a * cov);
                } else if (border > 0) {
                    // The whole shape is laid in the border colour and the fill goes over a copy
                    // shrunk by the border. With border 3, d = -1 leaves coverage(2) = 0, border
                    // only, while d = -5 has coverage(-2) = 1. A translucent fill therefore lets
                    // the border colour show through.
                    cv.blend(x, row, r.borderColor, cov);
                    cv.blend(x, row, fill, coverage(d + border));
                } else {
                    cv.blend(x, row, fill, cov);
                }
            }
        }
    }
    if (!r.text.empty()) {
        // Without a text size the text is 70% of the box's shorter side.
        float size = (r.textSize > 0 ? r.textSize : std::min(bw, bh) / rs * 0.7f) * rs;
        drawText(cv, font, r.text, size, r.textColor, bx + bw * 0.5f + r.textOffset.x * rs,
                 by + bh * 0.5f + r.textOffset.y * rs);
    }
    // A layer's box is relative to this recipe's: {0.5, 0, 0.5, 1} is the right half. Layers share
    // the canvas, so they may reach outside their own box.
    for (const Recipe& l : r.layers)
        drawRecipe(cv, font, l, bx + l.box[0] * bw, by + l.box[1] * bh, l.box[2] * bw, l.box[3] * bh, rs);
}

// Used when the atlas names no font at all; a name that is refused does not fall back to it.
const char* const kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

// ---------------------------------------------------------------- atlas

namespace {
constexpr int kPad = 1;  // cleared texels around every picture and glyph
constexpr int kGlyphRows = 256;  // texture rows kept for glyphs above the pictures
// Texels of prewarmed pictures uploaded per frame (about 1 MB).
constexpr long long kPrewarmUploadTexels = 256 * 1024;

// Draws a recipe into rgba: (w + 2 * kPad) x (h + 2 * kPad) texels with a cleared border.
void drawPicture(const Recipe& r, int w, int h, const UIFont& font, std::vector<std::uint8_t>& rgba) {
    Canvas cv;
    cv.init(w, h);
    // r.rasterScale must be positive by now: loadFromText replaces the -1 of recipes that set
    // none.
    drawRecipe(cv, font, r, 0, 0, static_cast<float>(w), static_cast<float>(h), r.rasterScale);
    // Comes after all drawing and before the conversion to bytes, since it needs the final alpha
    // to tell drawn texels from clear ones.
    cv.bleed();
    const int W = w + 2 * kPad;
    rgba.assign(static_cast<size_t>(W) * static_cast<size_t>(h + 2 * kPad) * 4, 0);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) {
            const RGBA& c = cv.px[static_cast<size_t>(yy) * static_cast<size_t>(w) + static_cast<size_t>(xx)];
            size_t o = (static_cast<size_t>(yy + kPad) * static_cast<size_t>(W) + static_cast<size_t>(xx + kPad)) * 4;
            // Clamping matters here, as colours given as arrays may lie outside 0 to 1 and would
            // wrap around in a byte.
            rgba[o + 0] = static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(c.r) * 255.0f));
            rgba[o + 1] = static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(c.g) * 255.0f));
            rgba[o + 2] = static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(c.b) * 255.0f));
            rgba[o + 3] = static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(c.a) * 255.0f));
        }
}
}  // namespace

// The recipes of the pictures and, in Prewarm, the worker that draws them ahead. The recipes and
// placements never change once loaded, so the worker reads them without a lock; the states and
// the finished buffers are guarded by mutex.
struct UIAtlas::Pictures {
    // The worker takes a picture from Waiting through Drawing to Drawn, and whoever uploads it
    // makes it Taken. use() may go from Waiting straight to Taken and draw it itself. Each step is
    // made under the mutex, so exactly one thread claims a picture.
    enum State : std::uint8_t { Waiting, Drawing, Drawn, Taken };
    struct Item {
        std::string name;
        Recipe recipe;
        int x = 0, y = 0, w = 0, h = 0;  // the picture's texels (without the border)
    };
    // In packing order, the tallest first, which is also the order the worker draws in. state,
    // drawn and uploaded_ use the same index.
    std::vector<Item> items;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<State> state;
    std::vector<std::vector<std::uint8_t>> drawn;  // by item, while Drawn
    std::vector<int> ready;                        // Drawn items in the order they finished
    std::thread worker;
    // Looked at between pictures only, so stopping takes as long as the picture in hand.
    bool stop = false;

    // The worker's loop. It holds the mutex only to claim a picture and to hand it over, never
    // while drawing, so the main thread can take other pictures meanwhile.
    void run(const UIFont& font, std::atomic<int>& count) {
        std::vector<std::uint8_t> buf;
        for (size_t i = 0; i < items.size(); ++i) {
            {
                std::lock_guard<std::mutex> g(mutex);
                if (stop) return;
                // use() got to this one first.
                if (state[i] != Waiting) continue;
                state[i] = Drawing;
            }
            drawPicture(items[i].recipe, items[i].w, items[i].h, font, buf);
            // Atomic because use() also counts, on another thread.
            ++count;
            {
                std::lock_guard<std::mutex> g(mutex);
                drawn[i] = std::move(buf);
                buf = {};
                state[i] = Drawn;
                ready.push_back(static_cast<int>(i));
            }
            // Wakes a use() that is waiting for this very picture.
            changed.notify_all();
        }
    }
};

UIAtlas::UIAtlas() = default;

// The worker uses font_ and pictures_, so it has to end before the members are destroyed;
// destroying a joinable std::thread would also terminate the program.
UIAtlas::~UIAtlas() {
    stopWorker();
    if (textureId_) Overlay::destroyTexture(textureId_);
}

// May be called at any time, also without a worker or twice. stop stays set afterwards: a new
// worker comes with the new Pictures that loadFromText makes.
void UIAtlas::stopWorker() {
    if (!pictures_ || !pictures_->worker.joinable()) return;
    {
        std::lock_guard<std::mutex> g(pictures_->mutex);
        pictures_->stop = true;
    }
    // Joined without holding the mutex, because the worker needs it to hand over its picture and
    // to see stop; joining inside the lock would deadlock.
    pictures_->worker.join();
}

namespace {
std::unique_ptr<UIAtlas>& atlasSlot() {
    static std::unique_ptr<UIAtlas> a;
    return a;
}
}  // namespace

// Creates and loads the one atlas on first use. If the text is missing it loads an empty object
// instead, so callers still get a working atlas with the white block and the default font, only
// without sprites.
UIAtlas& UIAtlas::get() {
    auto& slot = atlasSlot();
    if (!slot) {
        slot.reset(new UIAtlas());
        std::string file = Resources::path("ui/atlas");
        auto text = Resources::loadText("ui/atlas");
        if (!text) {
            Log::error(str("missing UI atlas ", Resources::root(), "/ui/atlas.json: sprites will not be drawn"));
            slot->loadFromText("{}", Resources::root() + "/ui/atlas.json");
        } else {
            slot->loadFromText(*text, file);
        }
    }
    return *slot;
}

// The next get() loads anew; references to the atlas and pointers to its sprites or glyphs end
// here.
void UIAtlas::reset() { atlasSlot().reset(); }

// A failure is logged and kept in fontError_, but does not stop the atlas from loading: sprites
// work without text.
bool UIAtlas::loadFont(const std::string& path) {
    std::string error;
    if (!font_.load(path, &error)) {
        fontError_ = str(file_, ": ", error);
        Log::error(str(fontError_, ": text will not be drawn"));
        return false;
    }
    return true;
}

// Replaces the whole content: parse, load the font, pack, publish the placements, then restart
// drawing in the current mode. False only when the text is not a JSON object; bad sprites, fonts
// and keys are logged and skipped. Pointers from sprite() and glyph() do not survive it.
bool UIAtlas::loadFromText(const std::string& text, const std::string& file) {
    // Must come first: the worker reads the font and the recipes that are replaced below.
    stopWorker();
    file_ = file;
    fontError_.clear();
    sprites_.clear();
    glyphs_.clear();
    json doc;
    bool usable = true;
    try {
        doc = parseJsonText(text, file);
    } catch (const DataError& e) {
        Log::error(e.what());
        // Goes on with an empty object, so that texture size, white block and glyph area are still
        // set up.
        doc = json::object();
        usable = false;
    }
    if (!doc.is_object()) {
        Log::error(str(file, ": expected an object with \"sprites\""));
        doc = json::object();
        usable = false;
    }
    std::string fontPath = kDefaultFont;
    // Ordered by name, which makes the packing repeatable, and its nodes stay put, so the pointers
    // to recipes taken below remain valid.
    std::map<std::string, Recipe> recipes;
    for (auto& [key, v] : doc.items()) {
        if (key.rfind("//", 0) == 0) continue;
        // A name whose file does not exist passes this test and is reported by loadFont as
        // unreadable instead.
        if (key == "font") {
            // A font named by the data stays inside the resources folder.
            if (v.is_string() && Resources::isValidName(v.get<std::string>()) &&
                (!File::exists(File::join(Resources::root(), v.get<std::string>())) ||
                 Resources::confined(File::join(Resources::root(), v.get<std::string>())))) {
                fontPath = File::join(Resources::root(), v.get<std::string>());
            } else {
                // An empty path skips loadFont below.
                fontPath.clear();
                fontError_ = str(file, ": \"font\" must name a file inside the resources folder (",
                                 v.is_string() ? v.get<std::string>() : v.dump(), ")");
                Log::error(fontError_);
            }
        } else if (key == "rasterScale") {
            if (v.is_number() && v.get<float>() >= 1 && v.get<float>() <= 4) rasterScale_ = v.get<float>();
            else Log::error(str(file, ": \"rasterScale\" must be a number from 1 to 4"));
        } else if (key == "sprites") {
            if (!v.is_object()) {
                Log::error(str(file, ": \"sprites\" must be an object of recipes"));
                continue;
            }
            for (auto& [name, rj] : v.items()) {
                if (name.rfind("//", 0) == 0) continue;
                try {
                    recipes[name] = parseRecipe(rj, str("sprite '", name, "'"), false);
                } catch (const RecipeError& e) {
                    Log::error(str(file, ": ", e.what()));
                }
            }
        } else {
            Log::error(str(file, ": unknown key '", key, "'"));
        }
    }
    if (!fontPath.empty()) loadFont(fontPath);
    if (font_.ok()) {
        // A std::function because it calls itself for the layers. A missing glyph is only a
        // warning; the picture is still made.
        std::function<void(const std::string&, const Recipe&)> checkGlyphs = [&](const std::string& name, const Recipe& r) {
            for (char32_t cp : utf8::decode(r.text))
                if (cp != U' ' && !font_.hasGlyph(cp))
                    Log::warning(str(file, ": sprite '", name, "': the font has no glyph U+", std::hex, static_cast<unsigned>(cp)));
            for (const Recipe& l : r.layers) checkGlyphs(name, l);
        };
        for (auto& [name, r] : recipes) checkGlyphs(name, r);
    }

    // Pack: a white block first, then the sprites from the tallest down, on shelves.
    const float rs = rasterScale_;
    // The recipe is pointed to, not copied, and is moved out once its placement is known.
    struct Item {
        std::string name;
        Recipe* r;
        int w, h;
    };
    std::vector<Item> items;
    for (auto& [name, r] : recipes) {
        if (r.rasterScale < 0) r.rasterScale = rs;
        float rw = r.w, rh = r.h;
        // The middle of a nine-slice sprite gets stretched, so the margins plus 8 units are
        // enough: 200 x 60 with margins of 12 is drawn as 32 x 32. Text and layers depend on the
        // full size, which rules this out for them.
        if (r.hasSlice && r.text.empty() && r.layers.empty()) {
            rw = std::min(rw, r.slice[0] + r.slice[2] + 8.0f);
            rh = std::min(rh, r.slice[1] + r.slice[3] + 8.0f);
        }
        // A recipe with nothing to draw gets zero size and no place in the texture. Others round
        // up: 10.5 units at scale 1.5 are 15.75, so 16 texels.
        int w = r.shape == "none" && r.text.empty() && r.layers.empty() ? 0 : static_cast<int>(std::ceil(rw * r.rasterScale));
        int h = w == 0 ? 0 : static_cast<int>(std::ceil(rh * r.rasterScale));
        items.push_back({name, &r, w, h});
    }
    // A stable sort keeps equal sizes in name order, so the same data always packs the same way.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.h != b.h ? a.h > b.h : a.w > b.w; });
    texW_ = 2048;
    // Bottom-left skyline packing, the tallest first: each picture goes where its top ends lowest
    // (leftmost on a tie), over the profile of what is already placed. Shelves wasted a fifth of
    // the texture in the gaps above their shorter pictures.
    struct Span {
        int x, w, y;  // the profile's height y over [x, x + w)
    };
    // The spans stay sorted by x, without gaps or overlaps, and cover the full width; the search
    // and the cut below rely on that.
    std::vector<Span> sky{{0, 8, 8}, {8, texW_ - 8, 0}};  // texels (0,0)..(6,6) hold the white block
    struct Placed {
        int x, y;
    };
    std::vector<Placed> placed(items.size());
    int top = 8;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.w == 0) continue;
        const int W = it.w + 2 * kPad, H = it.h + 2 * kPad;
        int bestTop = -1, bestX = 0, bestY = 0;
        // Tries the left end of each span. The picture rests on the highest span under its width,
        // and the strict < keeps the leftmost of equal tops.
        for (size_t a = 0; a < sky.size() && sky[a].x + W <= texW_; ++a) {
            int y = 0;
            for (size_t b = a; b < sky.size() && sky[b].x < sky[a].x + W; ++b) y = std::max(y, sky[b].y);
            if (bestTop < 0 || y + H < bestTop) bestTop = y + H, bestX = sky[a].x, bestY = y;
        }
        if (bestTop < 0) {  // wider than the texture: drawn as nothing
            // A row far past any texture, so the test against glyphTop_ below marks the sprite
            // empty; small enough that adding a height cannot overflow.
            placed[i] = {0, 1 << 28};
            continue;
        }
        // The placement is the picture's own first texel; its cleared border lies outside it.
        placed[i] = {bestX + kPad, bestY + kPad};
        top = std::max(top, bestTop);
        std::vector<Span> next;
        // Cuts the new picture's range out of the profile, keeping what sticks out on either side:
        // placing [0, 30) on a span [0, 100) leaves [30, 100).
        for (const Span& sp : sky) {
            const int end = sp.x + sp.w;
            if (end <= bestX || sp.x >= bestX + W) {
                next.push_back(sp);
                continue;
            }
            if (sp.x < bestX) next.push_back({sp.x, bestX - sp.x, sp.y});
            if (end > bestX + W) next.push_back({bestX + W, end - bestX - W, sp.y});
        }
        next.push_back({bestX, W, bestTop});
        std::sort(next.begin(), next.end(), [](const Span& a, const Span& b) { return a.x < b.x; });
        // Joins neighbours of equal height, so the profile does not break up into ever smaller
        // spans.
        sky.clear();
        for (const Span& sp : next) {
            if (!sky.empty() && sky.back().y == sp.y && sky.back().x + sky.back().w == sp.x) sky.back().w += sp.w;
            else sky.push_back(sp);
        }
    }
    // The glyphs share the rows above the pictures: the UI's labels at 1280 x 720 take about 100
    // rows of glyphs; when they fill the area it is emptied and refilled over the next frames.
    glyphTop_ = top + 2;
    // Doubles until the glyph rows fit as well: with glyphTop_ at 702 the need is 958 rows, so
    // 1024.
    texH_ = 512;
    while (texH_ < glyphTop_ + kGlyphRows && texH_ < 4096) texH_ *= 2;
    // Even at full height at least 128 rows go to glyphs; sprites reaching past the new glyphTop_
    // become empty below.
    if (glyphTop_ + 128 > texH_) {
        Log::error(str(file, ": the sprites do not fit in a ", texW_, "x", texH_, " texture"));
        glyphTop_ = texH_ - 128;
    }
    // (3, 3) is the middle of the 6 x 6 white block, so filtering there reads nothing but white.
    whiteU_ = 3.0f / static_cast<float>(texW_);
    whiteV_ = 3.0f / static_cast<float>(texH_);

    pictures_ = std::make_unique<Pictures>();
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        const Recipe& r = *it.r;
        UISpriteData s;
        s.name = it.name;
        s.width = r.w;
        s.height = r.h;
        s.rasterW = static_cast<float>(it.w) / r.rasterScale;
        s.rasterH = static_cast<float>(it.h) / r.rasterScale;
        if (r.hasSlice) {
            // At most half the drawn size each, so opposite margins cannot overlap.
            s.borderL = std::min(r.slice[0], s.rasterW * 0.5f);
            s.borderB = std::min(r.slice[1], s.rasterH * 0.5f);
            s.borderR = std::min(r.slice[2], s.rasterW * 0.5f);
            s.borderT = std::min(r.slice[3], s.rasterH * 0.5f);
        }
        // Still entered in sprites_, so the name is known and its size available, with no warning
        // about a missing sprite.
        if (it.w == 0 || placed[i].y + it.h > glyphTop_) {
            s.empty = true;
            sprites_[it.name] = s;
            continue;
        }
        s.texX = placed[i].x;
        s.texY = placed[i].y;
        s.texW = it.w;
        s.texH = it.h;
        // Half a texel in from the edges, so that filtering never reaches the neighbours.
        s.u0 = (static_cast<float>(s.texX) + 0.5f) / static_cast<float>(texW_);
        s.u1 = (static_cast<float>(s.texX + s.texW) - 0.5f) / static_cast<float>(texW_);
        s.v0 = (static_cast<float>(s.texY) + 0.5f) / static_cast<float>(texH_);
        s.v1 = (static_cast<float>(s.texY + s.texH) - 0.5f) / static_cast<float>(texH_);
        s.index = static_cast<int>(pictures_->items.size());
        // The recipe is moved out here, so r must not be read after this line.
        pictures_->items.push_back({it.name, std::move(*it.r), s.texX, s.texY, s.texW, s.texH});
        sprites_[it.name] = s;
    }
    const size_t n = pictures_->items.size();
    pictures_->state.assign(n, Pictures::Waiting);
    pictures_->drawn.assign(n, {});
    uploaded_.assign(n, 0);
    whiteUploaded_ = false;
    resetGlyphArea();
    // Going through None makes setPixelMode see a change; with the old mode still set it would
    // return at once and start no worker for the new pictures.
    AtlasPixels mode = mode_;
    mode_ = AtlasPixels::None;
    setPixelMode(mode);
    return usable;
}

void UIAtlas::setPixelMode(AtlasPixels mode) {
    if (mode == mode_) return;
    const bool wasDrawing = mode_ != AtlasPixels::None;
    mode_ = mode;
    // Glyphs placed while nothing was drawn have no pixels.
    if (!wasDrawing && mode != AtlasPixels::None) resetGlyphArea();
    // A worker that has finished stays joinable until joined, so switching modes back and forth
    // starts at most one per load.
    if (mode == AtlasPixels::Prewarm && pictures_ && !pictures_->worker.joinable() && !pictures_->items.empty()) {
        const StopSignalsBlocked mainThreadsSignals;
        // The thread holds this, so the atlas has to stay where it is until stopWorker() has
        // joined it.
        pictures_->worker = std::thread([this] { pictures_->run(font_, picturesDrawn_); });
    }
}

// Sends the picture with its border, so rgba must have the size drawPicture() gives it. uploaded_
// has no lock: call this from the main thread only, and not while holding the mutex.
void UIAtlas::upload(int index, std::vector<std::uint8_t>& rgba) {
    const Pictures::Item& it = pictures_->items[static_cast<size_t>(index)];
    Overlay::updateTextureRect(texture(), it.x - kPad, it.y - kPad, it.w + 2 * kPad, it.h + 2 * kPad, rgba.data());
    uploaded_[static_cast<size_t>(index)] = 1;
}

// Makes sure the sprite's pixels are in the texture before it is drawn. Cheap when they are: a
// single flag test. Otherwise it takes the worker's finished buffer, waits for one in progress, or
// draws the picture itself.
void UIAtlas::use(const UISpriteData& s) {
    if (mode_ == AtlasPixels::None || s.index < 0 || uploaded_[static_cast<size_t>(s.index)]) return;
    Pictures& p = *pictures_;
    const size_t i = static_cast<size_t>(s.index);
    {
        std::unique_lock<std::mutex> g(p.mutex);
        // Being drawn by the worker: it is done sooner than drawing it again.
        p.changed.wait(g, [&] { return p.state[i] != Pictures::Drawing; });
        if (p.state[i] == Pictures::Drawn) {
            // The buffer is moved out under the lock and uploaded after unlocking, so the worker
            // is not held up by the upload.
            std::vector<std::uint8_t> buf = std::move(p.drawn[i]);
            p.drawn[i] = {};
            p.state[i] = Pictures::Taken;
            g.unlock();
            upload(s.index, buf);
            return;
        }
        // Claimed while still locked, so the worker skips it and the drawing below needs no lock.
        p.state[i] = Pictures::Taken;
    }
    drawPicture(p.items[i].recipe, p.items[i].w, p.items[i].h, font_, scratch_);
    ++picturesDrawn_;
    upload(s.index, scratch_);
}

// Draws a fresh copy without touching states or texture, so it works in any pixel mode. The result
// is w x h RGBA without the border; false for an unknown or empty sprite.
bool UIAtlas::picture(const std::string& name, std::vector<std::uint8_t>& rgba) const {
    auto it = sprites_.find(name);
    if (it == sprites_.end() || it->second.index < 0) return false;
    const Pictures::Item& item = pictures_->items[static_cast<size_t>(it->second.index)];
    std::vector<std::uint8_t> bordered;
    drawPicture(item.recipe, item.w, item.h, font_, bordered);
    const int W = item.w + 2 * kPad;
    rgba.resize(static_cast<size_t>(item.w) * static_cast<size_t>(item.h) * 4);
    for (int y = 0; y < item.h; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * static_cast<size_t>(item.w) * 4],
                    &bordered[(static_cast<size_t>(y + kPad) * static_cast<size_t>(W) + kPad) * 4],
                    static_cast<size_t>(item.w) * 4);
    return true;
}

void UIAtlas::resetGlyphArea() {
    // New glyphs come with their own cleared borders, so the old texels need no clearing.
    glyphs_.clear();
    // An empty first shelf at the start of the glyph rows; glyph() fills shelves left to right and
    // then moves on by the shelf's height.
    shelfX_ = 0;
    shelfY_ = glyphTop_;
    shelfH_ = 0;
    glyphAreaFull_ = false;
    // Changes with each reset, so a value noted earlier shows whether glyph coordinates taken then
    // still hold.
    ++glyphGeneration_;
}

// Call once per frame before anything is drawn. Emptying a full glyph area only here keeps the
// coordinates handed out during a frame valid until its end.
void UIAtlas::beginFrame() {
    if (glyphAreaFull_) resetGlyphArea();
    if (mode_ != AtlasPixels::Prewarm || !pictures_) return;
    Pictures& p = *pictures_;
    long long budget = kPrewarmUploadTexels;
    // The budget is checked before each picture, so the last may overshoot it: of 300 x 300
    // pictures (90000 texels) three go up in a frame. It also means a picture larger than the
    // whole budget still gets uploaded.
    while (budget > 0) {
        std::vector<std::uint8_t> buf;
        int index = -1;
        {
            std::lock_guard<std::mutex> g(p.mutex);
            while (!p.ready.empty() && index < 0) {
                int i = p.ready.back();
                p.ready.pop_back();
                if (p.state[static_cast<size_t>(i)] != Pictures::Drawn) continue;  // taken by use()
                buf = std::move(p.drawn[static_cast<size_t>(i)]);
                p.drawn[static_cast<size_t>(i)] = {};
                p.state[static_cast<size_t>(i)] = Pictures::Taken;
                index = i;
            }
        }
        if (index < 0) break;
        upload(index, buf);
        const Pictures::Item& it = p.items[static_cast<size_t>(index)];
        budget -= static_cast<long long>(it.w) * it.h;
    }
}

// The pointer holds until the next load. An unknown name gives null and one warning per name; an
// empty name is silent.
const UISpriteData* UIAtlas::sprite(const std::string& name) {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return &it->second;
    if (!name.empty() && !warned_[name]) {
        warned_[name] = true;
        Log::warning(str(file_, ": no sprite '", name, "' (drawn as nothing)"));
    }
    return nullptr;
}

std::vector<std::string> UIAtlas::spriteNames() const {
    std::vector<std::string> names;
    for (auto& [n, s] : sprites_) names.push_back(n);
    std::sort(names.begin(), names.end());
    return names;
}

// Finds or adds a glyph at a whole pixel size. Null means no font, a box that is too large, or a
// full glyph area, in which case a later frame can succeed. A blank character is a valid glyph of
// zero size that takes no room.
const UIGlyph* UIAtlas::glyph(char32_t cp, int pixelSize) {
    // The size fills the key's low 8 bits, so it must not exceed 255: 'A' (65) at 24 is 65 * 256 +
    // 24 = 16664.
    pixelSize = std::clamp(pixelSize, 1, 255);
    std::uint64_t key = (static_cast<std::uint64_t>(cp) << 8) | static_cast<std::uint64_t>(pixelSize);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return &it->second;
    if (glyphAreaFull_ || !font_.ok()) return nullptr;
    UIGlyph g;
    int w, h, xo, yo;
    if (!font_.glyphBox(cp, static_cast<float>(pixelSize), w, h, xo, yo)) return nullptr;
    g.valid = true;
    g.width = w;
    g.height = h;
    g.xoff = static_cast<float>(xo);
    g.yoff = static_cast<float>(yo);
    if (w > 0 && h > 0) {
        const int W = w + 2 * kPad, H = h + 2 * kPad;
        // Starts a new shelf above the tallest glyph of the current one.
        if (shelfX_ + W > texW_) {
            shelfX_ = 0;
            shelfY_ += shelfH_;
            shelfH_ = 0;
        }
        if (shelfY_ + H > texH_) {
            glyphAreaFull_ = true;  // emptied before the next frame's draw
            return nullptr;
        }
        const int gx = shelfX_ + kPad, gy = shelfY_ + kPad;
        // In None mode glyphs get places and coordinates, so layout works, but no pixels;
        // setPixelMode drops them when drawing begins.
        if (mode_ != AtlasPixels::None) {
            // Only this glyph's rectangle (with its cleared border) goes to the GPU.
            std::vector<std::uint8_t>& bm = glyphBitmap_;
            // Gives the same w and h as glyphBox() above, on which the reserved rectangle depends.
            font_.rasterize(cp, static_cast<float>(pixelSize), bm, w, h, xo, yo);
            scratch_.assign(static_cast<size_t>(W) * static_cast<size_t>(H) * 4, 0);
            // White texels carrying the glyph's coverage as alpha, row by row.
            for (int yy = 0; yy < h; ++yy) {
                const std::uint8_t* from = bm.data() + static_cast<size_t>(yy) * static_cast<size_t>(w);
                std::uint8_t* to = scratch_.data() + (static_cast<size_t>(yy + kPad) * static_cast<size_t>(W) + kPad) * 4;
                for (int xx = 0; xx < w; ++xx, to += 4) {
                    // The colour is white even where coverage is 0, so filtering at the glyph's
                    // edge does not darken it.
                    to[0] = to[1] = to[2] = 255;
                    to[3] = from[xx];
                }
            }
            Overlay::updateTextureRect(texture(), shelfX_, shelfY_, W, H, scratch_.data());
        }
        shelfX_ += W;
        shelfH_ = std::max(shelfH_, H);
        // Unlike sprites, glyphs are mapped right to their edges; the cleared border around them
        // keeps neighbours out.
        g.u0 = static_cast<float>(gx) / static_cast<float>(texW_);
        g.u1 = static_cast<float>(gx + w) / static_cast<float>(texW_);
        g.v0 = static_cast<float>(gy) / static_cast<float>(texH_);
        g.v1 = static_cast<float>(gy + h) / static_cast<float>(texH_);
    }
    // The pointer is good until the glyph area is reset.
    return &(glyphs_[key] = g);
}

// Creates the texture on first use, so loading alone makes no graphics calls, and 8 x 8 if nothing
// is loaded yet. The white block goes up with the first call in a mode that draws pixels.
std::uint32_t UIAtlas::texture() {
    if (!textureId_) textureId_ = Overlay::createStreamedTexture(texW_ > 0 ? texW_ : 8, texH_ > 0 ? texH_ : 8);
    if (mode_ != AtlasPixels::None && !whiteUploaded_) {
        whiteUploaded_ = true;
        // 8 x 8 texels of which the first 6 x 6 are white; the two clear columns and rows separate
        // the block from the pictures.
        std::vector<std::uint8_t> white(8 * 8 * 4, 0);
        for (int yy = 0; yy < 6; ++yy) std::memset(&white[static_cast<size_t>(yy) * 8 * 4], 255, 6 * 4);
        Overlay::updateTextureRect(textureId_, 0, 0, 8, 8, white.data());
    }
    return textureId_;
}

}  // namespace hv
