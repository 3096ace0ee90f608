/*
 * Turns atlas sprites and standalone textures into quads and triangles in widget space, where y
 * points up while v grows downward, so bottom edges take the larger v. UISprite::fill() looks up
 * the atlas record on each call and picks the simple, nine-piece or partly filled path; a partly
 * filled bar with borders goes back through the nine-piece path with a cut rectangle. UITexture
 * puts off reading its file until textureId() is first asked for and shares the result through a
 * cache keyed by path. An id of 0 stands for no texture and is drawn as a plain rectangle.
 */
#include "ui/UISprite.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "base/Log.h"
#include "core/Registry.h"
#include "platform/Resources.h"
#include "render/Overlay.h"
#include "ui/UIAtlas.h"

namespace hv {

namespace {
const char* const kTypeNames[] = {"Simple", "Sliced", "Filled"};
const char* const kFillNames[] = {"Horizontal", "Vertical", "Radial360"};
}  // namespace

// ---------------------------------------------------------------- sprite

void UISprite::setSpriteName(const std::string& name) {
    if (name == spriteName_) return;
    spriteName_ = name;
    markAsChanged();
}

bool UISprite::hasSprite() const {
    if (spriteName_.empty()) return false;
    const UISpriteData* s = UIAtlas::get().sprite(spriteName_);
    return s && !s->empty;
}

Vector2 UISprite::naturalSize() const {
    // A record marked empty still reports its size here, although hasSprite() is false and fill()
    // draws nothing for it.
    const UISpriteData* s = spriteName_.empty() ? nullptr : UIAtlas::get().sprite(spriteName_);
    return s ? Vector2{s->width, s->height} : Vector2{};
}

void UISprite::makePixelPerfect() {
    Vector2 n = naturalSize();
    // An unknown picture measures (0, 0); the check leaves the widget's size alone instead of
    // collapsing it.
    if (n.x > 0 && n.y > 0) setDimensions(static_cast<int>(std::lround(n.x)), static_cast<int>(std::lround(n.y)));
}

void UISprite::fill(UIGeometry& g) {
    if (spriteName_.empty()) return;
    UIAtlas& atlas = UIAtlas::get();
    const UISpriteData* s = atlas.sprite(spriteName_);
    if (!s || s->empty) return;
    atlas.use(*s);
    std::uint32_t c = g.rgba(color_);
    // Filled takes priority over borders. For the other types it is the atlas record, not type_,
    // that selects the nine-piece path.
    if (type_ == UISpriteType::Filled) fillFilled(g, *s, c);
    else if (s->sliced()) fillSliced(g, *s, c);
    else fillSimple(g, *s, c);
}

void UISprite::fillSimple(UIGeometry& g, const UISpriteData& s, std::uint32_t c) {
    Rect r = localRect();
    // The picture's bottom row is v1.
    g.quad(r.xMin(), r.yMin(), r.xMax(), r.yMax(), s.u0, s.v1, s.u1, s.v0, c);
}

void UISprite::fillSliced(UIGeometry& g, const UISpriteData& s, std::uint32_t c) { fillSlicedClipped(g, s, c, localRect()); }

// Draws a 3 by 3 grid in which corners keep their size, edges stretch one way and the middle
// stretches both ways. The grid is laid out on the whole widget and then cut to keep, so a partial
// fill does not reshape it.
void UISprite::fillSlicedClipped(UIGeometry& g, const UISpriteData& s, std::uint32_t c, Rect keep) {
    Rect r = localRect();
    float bl = s.borderL, br = s.borderR, bb = s.borderB, bt = s.borderT;
    // Borders shrink together when the widget is smaller than they are.
    if (bl + br > r.width && bl + br > 0) {
        // Borders of 20 and 20 in a width of 30 give k = 0.75, so each becomes 15 and the middle
        // column has no width. The texture coordinates below use the unscaled borders, so a
        // shrunken corner still shows its whole picture.
        float k = r.width / (bl + br);
        bl *= k;
        br *= k;
    }
    if (bb + bt > r.height && bb + bt > 0) {
        float k = r.height / (bb + bt);
        bb *= k;
        bt *= k;
    }
    float du = s.u1 - s.u0, dv = s.v1 - s.v0;
    float xs[4] = {r.xMin(), r.xMin() + bl, r.xMax() - br, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bb, r.yMax() - bt, r.yMax()};
    float rw = s.rasterW > 0 ? s.rasterW : s.width, rh = s.rasterH > 0 ? s.rasterH : s.height;
    // Borders become fractions of the picture's width. With u from 0.5 to 0.75 and a left border
    // of 8 in 32, the second column starts at 0.5 + 0.25 * 0.25 = 0.5625.
    float us[4] = {s.u0, s.u0 + du * (s.borderL / rw), s.u1 - du * (s.borderR / rw), s.u1};
    // v grows downward in the texture: the bottom border starts at v1.
    float vs[4] = {s.v1, s.v1 - dv * (s.borderB / rh), s.v0 + dv * (s.borderT / rh), s.v0};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // Skipping pieces without area also keeps lerpU and lerpV from dividing by zero.
            if (xs[x + 1] - xs[x] <= 0.0f || ys[y + 1] - ys[y] <= 0.0f) continue;
            // Cut the piece to the kept part, moving its texture coordinates along.
            float x0 = std::max(xs[x], keep.xMin()), x1 = std::min(xs[x + 1], keep.xMax());
            float y0 = std::max(ys[y], keep.yMin()), y1 = std::min(ys[y + 1], keep.yMax());
            if (x1 <= x0 || y1 <= y0) continue;
            auto lerpU = [&](float px) { return us[x] + (us[x + 1] - us[x]) * (px - xs[x]) / (xs[x + 1] - xs[x]); };
            auto lerpV = [&](float py) { return vs[y] + (vs[y + 1] - vs[y]) * (py - ys[y]) / (ys[y + 1] - ys[y]); };
            g.quad(x0, y0, x1, y1, lerpU(x0), lerpV(y0), lerpU(x1), lerpV(y1), c);
        }
}

void UISprite::fillFilled(UIGeometry& g, const UISpriteData& s, std::uint32_t c) {
    float amount = fillAmount_;
    if (amount <= 0.0f) return;
    Rect r = localRect();
    // Maps a point of the widget to the matching point of the picture, so a partial fill uncovers
    // the picture instead of squeezing it.
    auto uvAt = [&](Vector2 p) {
        float fx = r.width > 0 ? (p.x - r.xMin()) / r.width : 0.0f;
        float fy = r.height > 0 ? (p.y - r.yMin()) / r.height : 0.0f;
        return Vector2{s.u0 + (s.u1 - s.u0) * fx, s.v1 + (s.v0 - s.v1) * fy};
    };
    if (fillDirection_ == UIFillDirection::Horizontal || fillDirection_ == UIFillDirection::Vertical) {
        float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
        if (fillDirection_ == UIFillDirection::Horizontal) {
            // Inverting keeps the far edge fixed. For a rect from -100 to 100 and an amount of
            // 0.25, the normal bar spans -100..-50 and the inverted one 50..100.
            if (invert_) x0 = x1 - r.width * amount;
            else x1 = x0 + r.width * amount;
        } else {
            if (invert_) y0 = y1 - r.height * amount;
            else y1 = y0 + r.height * amount;
        }
        if (s.sliced()) {  // rounded ends stay round
            fillSlicedClipped(g, s, c, {x0, y0, x1 - x0, y1 - y0});
            return;
        }
        Vector2 a = uvAt({x0, y0}), b = uvAt({x1, y1});
        g.quad(x0, y0, x1, y1, a.x, a.y, b.x, b.y, c);
        return;
    }
    // Radial: a fan from the centre, clockwise from twelve o'clock (counter-clockwise inverted).
    Vector2 centre = r.center();
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    if (hw <= 0 || hh <= 0) return;
    // Finds where a ray from the centre leaves the rectangle: the nearer of the vertical and
    // horizontal sides wins, and 1e9 rules out a side the ray runs parallel to. With half sizes of
    // 50, an angle of 45 degrees lands on the corner (50, 50).
    auto edgePoint = [&](float angle) {
        Vector2 d{std::sin(angle), std::cos(angle)};
        if (invert_) d.x = -d.x;
        float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e9f;
        float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e9f;
        return centre + d * std::min(tx, ty);
    };
    const float total = amount * 2.0f * Mathf::PI;
    float corner = std::atan2(hw, hh);
    // The angles of the four corners in sweep order. Without a break at each one, a triangle
    // spanning two sides would cut the corner off.
    float breaks[4] = {corner, Mathf::PI - corner, Mathf::PI + corner, 2.0f * Mathf::PI - corner};
    float prevA = 0.0f;
    Vector2 prev = edgePoint(0.0f);
    Vector2 cuv = uvAt(centre);
    auto emit = [&](float a) {
        Vector2 p = edgePoint(a);
        // Mirroring x reverses the turning direction, so the two outer points trade places to keep
        // the same winding.
        if (invert_) g.triangle(centre, p, prev, cuv, uvAt(p), uvAt(prev), c);
        else g.triangle(centre, prev, p, cuv, uvAt(prev), uvAt(p), c);
        prev = p;
        prevA = a;
    };
    // Corners passed by the sweep are emitted first, then the exact end. Half of a square sweeps
    // 180 degrees, with triangles ending at 45, 135 and 180.
    for (float b : breaks)
        if (b > prevA && b < total) emit(b);
    emit(total);
}

void UISprite::fields(Fields& f) {
    UIWidget::fields(f);
    f("sprite", spriteName_);
    uienum::field(f, "spriteType", type_, kTypeNames);  // "type" names the component
    uienum::field(f, "fillDirection", fillDirection_, kFillNames);
    f("fillAmount", fillAmount_);
    f("invert", invert_);
    // Loading writes the field directly, past the clamp in setFillAmount(); an amount above 1
    // would draw outside the widget.
    if (f.mode() == Fields::Mode::Load) fillAmount_ = Mathf::Clamp01(fillAmount_);
}

// ---------------------------------------------------------------- texture

namespace {
struct LoadedTexture {
    std::uint32_t id = 0;
    int w = 0, h = 0;
};
std::unordered_map<std::string, LoadedTexture>& textureCache() {
    static std::unordered_map<std::string, LoadedTexture> c;
    return c;
}
}  // namespace

UITexture::UITexture(const UITexture& o) : UIWidget(o), path_(o.path_), uvRect_(o.uvRect_) {
    // A copy made from a path takes no id and fetches it through the cache on first use.
    if (o.path_.empty()) {  // a texture given in code is shared, not owned
        texture_ = o.texture_;
        texW_ = o.texW_;
        texH_ = o.texH_;
        loaded_ = true;
    }
}

void UITexture::setTexturePath(const std::string& path) {
    path_ = path;
    // Only marks the texture as stale; the file is read at the next textureId().
    loaded_ = false;
    texture_ = 0;
}

void UITexture::setTexture(std::uint32_t id, int width, int height) {
    path_.clear();
    texture_ = id;
    texW_ = width;
    texH_ = height;
    loaded_ = true;
}

void UITexture::load() const {
    // Set before any attempt, so a file that fails is reported once and not read again each frame.
    // Setting the path again allows another try.
    loaded_ = true;
    if (path_.empty()) return;
    auto& cache = textureCache();
    // A cached id counts only while Overlay still finds it; otherwise the file is read anew and
    // the entry overwritten below.
    if (auto it = cache.find(path_); it != cache.end() && Overlay::texture(it->second.id)) {
        texture_ = it->second.id;
        texW_ = it->second.w;
        texH_ = it->second.h;
        return;
    }
    if (!Resources::isValidName(path_)) {
        Log::error(str("UITexture '", path_, "': the path leaves the resources folder"));
        return;
    }
    std::string file = Resources::root() + "/" + path_;
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the file holds; n receives the file's own
    // count and is not used.
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::error(str(file, ": cannot load the texture (", stbi_failure_reason(), ")"));
        return;
    }
    texture_ = Overlay::createTexture(w, h, data);
    stbi_image_free(data);
    texW_ = w;
    texH_ = h;
    cache[path_] = {texture_, w, h};
}

std::uint32_t UITexture::textureId() const {
    if (!loaded_) load();
    return texture_;
}

void UITexture::makePixelPerfect() {
    // Triggers the pending load, because for a path the size is known only afterwards. A texture
    // 256 wide shown with a uvRect width of 0.5 then gives a widget 128 wide.
    textureId();
    if (texW_ > 0 && texH_ > 0)
        setDimensions(static_cast<int>(std::lround(texW_ * uvRect_.width)), static_cast<int>(std::lround(texH_ * uvRect_.height)));
}

void UITexture::fill(UIGeometry& g) {
    Rect r = localRect();
    std::uint32_t c = g.rgba(color_);
    if (textureId() == 0) {
        UIAtlas& a = UIAtlas::get();
        // All corners share one texture point, so the quad shows a single flat colour.
        g.quad(r.xMin(), r.yMin(), r.xMax(), r.yMax(), a.whiteU(), a.whiteV(), a.whiteU(), a.whiteV(), c);
        return;
    }
    // Texture rows run top to bottom: v = 1 - y.
    float u0 = uvRect_.x, u1 = uvRect_.x + uvRect_.width;
    // With uvRect y = 0.25 and height = 0.5, the bottom edge samples v = 0.75 and the top edge v =
    // 0.25.
    float vBottom = 1.0f - uvRect_.y, vTop = 1.0f - (uvRect_.y + uvRect_.height);
    g.quad(r.xMin(), r.yMin(), r.xMax(), r.yMax(), u0, vBottom, u1, vTop, c);
}

void UITexture::fields(Fields& f) {
    UIWidget::fields(f);
    std::string before = path_;
    f("texture", path_);
    f("uvRect", uvRect_);
    // Loading the same path again keeps the texture already held.
    if (f.mode() == Fields::Mode::Load && path_ != before) loaded_ = false;
}

HV_REGISTER_COMPONENT(UISprite);
HV_REGISTER_COMPONENT(UITexture);

}  // namespace hv
