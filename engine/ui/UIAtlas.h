// The shared UI atlas: one RGBA texture holding every sprite (drawn from the recipes in
// resources/ui/atlas.json) and the glyphs of the UI font, so that a panel's sprites and labels draw
// as one batch.
//
// Loading packs every sprite and reserves its rectangle but draws nothing. Pictures are made only
// when a backend draws pixels (pixelMode), each when it is first drawn; Prewarm (a window) also
// draws the rest on a worker thread so that opening a panel later finds them ready, and uploads
// them a little each frame. Every picture and glyph goes to the GPU as its own rectangle; the
// whole texture is never held on the CPU side. Headless runs (None) draw no picture at all: the
// layout, texture coordinates and glyph metrics are the same.
//
// atlas.json:
//   { "font": "ui/MyFont.ttf",   a TrueType file inside the resources folder (optional; the
//                                default is the system's DejaVu Sans)
//     "rasterScale": 2,            texels per layout unit (optional, default 2)
//     "sprites": { "name": recipe, ... } }
// A recipe draws a shape into a box of "size": [w, h] layout units (the sprite's natural size):
//   "shape":  none | rect | roundrect | ellipse | ring | triangle | diamond | star | hexagon |
//             chevron | cross | check | polygon | arrow | plus |
//             line (a polyline through "points", "thickness" wide, round ends)
//   "fill": colour, or "gradient": [first, ..., last] (2 to 8 colours spread evenly) with
//             "gradientDir": vertical (first at the top; default) | horizontal (first at the left) |
//             radial (first at the centre, last at the box's ellipse)
//   "soft": width: the edge fades out over this many units outside the shape (glows, shadows)
//   "mode": "erase": takes the shape's coverage out of what lies below (holes, cut-outs)
//   "border": width, "borderColor": colour       an inner outline
//   "radius": corner radius (roundrect), "thickness": stroke (ring, cross, check, chevron)
//   "direction": up | down | left | right (triangle, chevron), "points": [[x, y], ...] (polygon,
//             fractions of the box, y up), "inset": margin around the shape
//   "text": a glyph or short text drawn centred, "textColor", "textSize", "textOffset": [x, y]
//   "slice": n or [left, bottom, right, top]: borders kept unscaled when the sprite is stretched
//   "layers": [recipe, ...] drawn on top, each with an optional "box": [x, y, w, h] (fractions)
//   "rasterScale": texels per layout unit for this sprite (large pictures may use less)
// Colours: "#rrggbb", "#rrggbbaa" or [r, g, b, a] with components 0..1.
#pragma once

#include <cstdint>
#include <memory>
#include <atomic>
#include <string>
#include <unordered_map>
#include <vector>

#include "math/Math.h"

namespace hv {

struct UISpriteData {
    std::string name;
    bool empty = false;       // "shape": "none": draws nothing
    float width = 0, height = 0;  // natural size, layout units
    // Slice borders in layout units (left, bottom, right, top); all 0: not sliced.
    float borderL = 0, borderB = 0, borderR = 0, borderT = 0;
    // Size of the stored picture in layout units: a sliced recipe is drawn only as large as its
    // borders need, the middle being stretched anyway.
    float rasterW = 0, rasterH = 0;
    // Texture coordinates (v0 is the top row of the picture).
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int texX = 0, texY = 0, texW = 0, texH = 0;  // texels
    int index = -1;  // picture number inside the atlas (-1: nothing to draw)
    bool sliced() const { return borderL > 0 || borderB > 0 || borderR > 0 || borderT > 0; }
};

struct UIGlyph {
    bool valid = false;
    int width = 0, height = 0;     // bitmap texels
    float xoff = 0, yoff = 0;      // bitmap offset from the pen, pixels (y down from the baseline)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// The UI font (DejaVu Sans through stb_truetype). Sizes are pixel heights (ascent - descent).
class UIFont {
public:
    UIFont();
    ~UIFont();
    // Reads and checks a TrueType file (see FontCheck.h); a file that fails the check is refused.
    bool load(const std::string& path, std::string* error);
    bool loadFromMemory(std::string bytes, const std::string& name, std::string* error);
    bool ok() const { return ok_; }
    const std::string& path() const { return path_; }

    float ascent(float size) const;   // above the baseline, positive
    float descent(float size) const;  // below the baseline, negative
    float lineGap(float size) const;
    float advance(char32_t cp, float size) const;
    float kerning(char32_t a, char32_t b, float size) const;
    bool hasGlyph(char32_t cp) const;

    // Bitmap size and offset of a code point at a pixel size, without drawing it.
    bool glyphBox(char32_t cp, float pixelSize, int& w, int& h, int& xoff, int& yoff) const;
    // Coverage bitmap of a code point at a pixel size (8-bit, rows top to bottom); false for a
    // glyph larger than kMaxGlyphTexels either way.
    static constexpr int kMaxGlyphTexels = 1024;
    bool rasterize(char32_t cp, float pixelSize, std::vector<std::uint8_t>& bitmap, int& w, int& h,
                   int& xoff, int& yoff) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
    bool ok_ = false;
};

enum class AtlasPixels { None, OnDemand, Prewarm };

class UIAtlas {
public:
    UIAtlas();  // empty; see loadFromText
    ~UIAtlas();
    UIAtlas(const UIAtlas&) = delete;
    UIAtlas& operator=(const UIAtlas&) = delete;
    // The atlas of the current resources folder, loaded on first use.
    static UIAtlas& get();
    // Drops the loaded atlas (the next get() reads the files again).
    static void reset();

    // Builds the atlas from JSON text; messages name `file`. Returns false when the document is
    // unusable (bad sprites are reported and skipped, the rest still load).
    bool loadFromText(const std::string& text, const std::string& file);

    const std::string& file() const { return file_; }
    // nullptr for a name the atlas lacks (a warning naming the atlas file, once per name).
    const UISpriteData* sprite(const std::string& name);
    bool has(const std::string& name) const { return sprites_.count(name) != 0; }
    std::vector<std::string> spriteNames() const;

    // Whether pictures and glyphs are drawn (None: layout only). The UI module sets it from the
    // render backend; switching to a drawing mode starts with an empty glyph area.
    AtlasPixels pixelMode() const { return mode_; }
    void setPixelMode(AtlasPixels mode);
    // A sprite is about to be drawn: its picture is made and queued for upload if it is not yet.
    void use(const UISpriteData& s);
    // The picture of a sprite as the texture holds it (texW x texH RGBA8, rows top to bottom),
    // drawn now in any mode; false for a sprite without a picture.
    bool picture(const std::string& name, std::vector<std::uint8_t>& rgba) const;
    int picturesDrawn() const { return picturesDrawn_; }  // pictures made so far, by any thread

    UIFont& font() { return font_; }
    // Why the font could not be used ("" when it is): a font named outside the resources
    // folder, a missing file or one that is not a usable TrueType font.
    const std::string& fontError() const { return fontError_; }
    // A baked glyph (nullptr while the glyph area is full; it is emptied before the next draw).
    const UIGlyph* glyph(char32_t cp, int pixelSize);
    // Bumped whenever baked glyphs are dropped: cached text layouts must be rebuilt.
    std::uint32_t glyphGeneration() const { return glyphGeneration_; }

    // Texture coordinates of a fully white texel.
    float whiteU() const { return whiteU_; }
    float whiteV() const { return whiteV_; }

    // The overlay texture (created on first call, holding no pixels until some are drawn).
    std::uint32_t texture();
    // Empties a full glyph area; in Prewarm, uploads a share of the pictures made ahead.
    void beginFrame();
    int textureWidth() const { return texW_; }
    int textureHeight() const { return texH_; }

private:
    struct Pictures;  // recipes, placement and the worker (UIAtlas.cpp)
    bool loadFont(const std::string& path);
    void resetGlyphArea();
    void upload(int index, std::vector<std::uint8_t>& rgba);
    void stopWorker();

    std::string file_;
    UIFont font_;
    std::string fontError_;
    std::unordered_map<std::string, UISpriteData> sprites_;
    std::unordered_map<std::string, bool> warned_;
    std::unordered_map<std::uint64_t, UIGlyph> glyphs_;
    std::unique_ptr<Pictures> pictures_;
    std::vector<std::uint8_t> uploaded_;  // by picture: 1 once queued for upload (main thread)
    std::vector<std::uint8_t> scratch_;
    std::vector<std::uint8_t> glyphBitmap_;  // a glyph's coverage as rasterised, kept for its capacity
    AtlasPixels mode_ = AtlasPixels::None;
    std::atomic<int> picturesDrawn_{0};
    int texW_ = 0, texH_ = 0;
    int glyphTop_ = 0;  // first texel row of the glyph area
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    bool glyphAreaFull_ = false;
    std::uint32_t glyphGeneration_ = 1;
    float whiteU_ = 0, whiteV_ = 0;
    std::uint32_t textureId_ = 0;
    bool whiteUploaded_ = false;
    float rasterScale_ = 2;
};

}  // namespace hv
