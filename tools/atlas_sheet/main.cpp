// Developer tool: draws every sprite of the UI atlas on contact-sheet pages (PNG), each picture
// with its name under it, in the order of resources/ui/atlas.json. Sliced sprites are also shown
// stretched, so that their borders can be checked. Not part of the game.
//
//   atlas_sheet [--atlas FILE] [--out DIR] [--only PREFIX] [--mocks FILE] [--help]
//
// --out is made when missing (default: atlas-sheet in the working folder); --only draws the
// sprites whose names start with PREFIX.
// --mocks draws the screens mocked up in FILE (sprites and texts placed on the 800 x 480
// reference, see tools/ui_art/mocks.json) to mock-NAME.png at 1280 x 768, to judge the sprites
// together at their real sizes.
//
// Pictures are drawn at the atlas' own texel size (its raster scale), scaled down when larger
// than a cell. Nothing here needs a window, a GL context or a data folder.
//
// Exit status: 0; 2 a bad command line; 3 an atlas or mocks file that cannot be read; 5 a page or
// the output folder not written.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "core/Utf8.h"
#include "render/RenderModule.h"
#include "ui/UIAtlas.h"
#include "ViewerSupport.h"

using namespace hv;

namespace {

// RGBA canvas, four bytes a pixel, rows from the top down. A new page is all zero, alpha included,
// so it has to be filled before it is drawn on, or untouched pixels stay transparent in the PNG.
struct Page {
    int w, h;
    std::vector<std::uint8_t> px;
    Page(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height * 4) {}
    // Lays c over the pixel, weighted by its alpha times cov. With alpha 128 and cov 0.5 the
    // weight is about 0.25, so 200 over 100 gives 125. Pixels off the page are dropped here, which
    // lets callers draw across the edges without clipping.
    void blend(int x, int y, const std::uint8_t* c, float cov = 1.0f) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        std::uint8_t* d = &px[(static_cast<size_t>(y) * w + x) * 4];
        float a = c[3] / 255.0f * cov;
        for (int i = 0; i < 3; ++i) d[i] = static_cast<std::uint8_t>(std::lround(c[i] * a + d[i] * (1 - a)));
        // The result is made opaque whatever the source alpha was, as the page stands for a solid
        // background.
        d[3] = 255;
    }
    // x1 and y1 are exclusive; rgb is 0xRRGGBB.
    void fill(int x0, int y0, int x1, int y1, std::uint32_t rgb) {
        std::uint8_t c[4] = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                             static_cast<std::uint8_t>(rgb), 255};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) blend(x, y, c);
    }
};

// Texel of a picture of pw x ph texels for pixel (dx, dy) of it shown at dw x dh pixels: nine-slice
// when borders are given (left, bottom, right, top; src in texels, dst in pixels), else a plain scale.
const std::uint8_t* sampleAt(const std::vector<std::uint8_t>& pic, int pw, int ph, int dx, int dy, int dw, int dh,
                             const float src[4], const float dst[4]) {
    // Maps one pixel index along an axis to a texel index. slo and shi are the low and high
    // borders in texels, dlo and dhi the same borders in pixels.
    auto axis = [](int d, int dsize, int psize, float slo, float shi, float dlo, float dhi) {
        // Without borders the first and last pixels hit the first and last texels: 10 texels over
        // 4 pixels give 0, 3, 6, 9. A single pixel would divide by zero, hence the guard.
        if (slo + shi <= 0) return dsize > 1 ? d * (psize - 1) / (dsize - 1) : 0;
        // Measured from the pixel's centre, so f stays strictly between 0 and dsize. A border of
        // zero pixels therefore never matches its branch below, and its division is not reached.
        float f = static_cast<float>(d) + 0.5f;
        float t;
        // Low border, high border, then the stretched middle. With 20 texels, borders of 4 shown
        // at 8 pixels and a width of 50, pixel 2 gives texel 1, pixel 25 gives 10 and pixel 49
        // gives 19.
        if (f < dlo) t = f / dlo * slo;
        else if (f > dsize - dhi) t = psize - (dsize - f) / dhi * shi;
        else t = slo + (f - dlo) / std::max(1.0f, dsize - dlo - dhi) * std::max(0.0f, psize - slo - shi);
        return static_cast<int>(t);
    };
    int sx = std::clamp(axis(dx, dw, pw, src[0], src[2], dst[0], dst[2]), 0, pw - 1);
    // Picture rows run from the top down, so the top border (index 3) is the low one here and the
    // bottom (index 1) the high one.
    int sy = std::clamp(axis(dy, dh, ph, src[3], src[1], dst[3], dst[1]), 0, ph - 1);
    // Points into pic, so it holds only until pic is refilled.
    return &pic[(static_cast<size_t>(sy) * pw + sx) * 4];
}

// Centres one line of text on cx with its upper edge at top. The advances are summed first to find
// the starting pen position, then the glyphs are drawn in a second pass.
void drawLabel(Page& page, UIFont& font, const std::string& text, int cx, int top, float size, std::uint32_t rgb) {
    std::u32string cps = utf8::decode(text);
    float width = 0;
    for (char32_t cp : cps) width += font.advance(cp, size);
    float pen = cx - width * 0.5f;
    int base = top + static_cast<int>(std::lround(font.ascent(size)));
    std::uint8_t c[4] = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                         static_cast<std::uint8_t>(rgb), 255};
    std::vector<std::uint8_t> bm;
    for (char32_t cp : cps) {
        int w, h, xo, yo;
        // The pen moves on even when no bitmap comes back, so such a character still takes its
        // space. The pen stays fractional and is rounded per glyph, which keeps rounding errors
        // from adding up along the line.
        if (font.rasterize(cp, size, bm, w, h, xo, yo))
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    page.blend(static_cast<int>(std::lround(pen)) + xo + x, base + yo + y, c,
                               bm[static_cast<size_t>(y) * w + x] / 255.0f);
        pen += font.advance(cp, size);
    }
}


// Reads RRGGBB or RRGGBBAA, with or without #, into 0xRRGGBBAA: "#ff8000" becomes 0xff8000ff. A
// missing key arrives as a null value and, like a text of another length, yields the fallback.
std::uint32_t colourOf(const nlohmann::json& j, std::uint32_t fallback) {
    if (!j.is_string()) return fallback;
    std::string t = j.get<std::string>();
    if (!t.empty() && t[0] == '#') t = t.substr(1);
    if (t.size() == 6) t += "ff";
    return t.size() == 8 ? static_cast<std::uint32_t>(std::stoul(t, nullptr, 16)) : fallback;
}

// One mocked-up screen: sprites (tinted, sliced, filled, turned) and texts on the reference layout.
bool drawMock(UIAtlas& atlas, const std::string& name, const nlohmann::json& mock, const std::string& outDir) {
    // Reference units to page pixels: 800 x 1.6 = 1280 and 480 x 1.6 = 768. The page size below
    // depends on this factor.
    const float k = 1.6f;
    Page page(1280, 768);
    page.fill(0, 0, page.w, page.h, 0x101820);
    std::vector<std::uint8_t> pic;
    for (const auto& it : mock.value("items", nlohmann::json::array())) {
        float x = it.value("x", 400.0f), y = it.value("y", 240.0f);
        // An item with a text is drawn as text even if it names a sprite too.
        if (it.contains("text")) {
            std::uint32_t c = colourOf(it.value("color", nlohmann::json()), 0xffffffff);
            std::string align = it.value("align", "center");
            float size = it.value("size", 18.0f) * k;
            std::string t = it["text"].get<std::string>();
            float width = 0;
            for (char32_t cp : utf8::decode(t)) width += atlas.font().advance(cp, size);
            // drawLabel centres its text, so left and right alignment move the centre by half the
            // measured width. Any other align value counts as centred.
            float cx = x * k + (align == "left" ? width * 0.5f : align == "right" ? -width * 0.5f : 0.0f);
            // y is the middle of the line, so half the size is taken off to get the top. The shift
            // drops the alpha byte, as drawLabel takes 0xRRGGBB and draws opaque.
            drawLabel(page, atlas.font(), t, static_cast<int>(cx), static_cast<int>(y * k - size * 0.5f), size, c >> 8);
            continue;
        }
        std::string sprite = it.value("sprite", "");
        const UISpriteData* s = atlas.sprite(sprite);
        // Unknown, empty or pictureless sprites are passed over without a message. This test also
        // loads pic for the sampling below.
        if (!s || s->empty || !atlas.picture(sprite, pic)) continue;
        float w = it.value("w", s->width), h = it.value("h", s->height);
        float fill = it.value("fill", 1.0f), rot = it.value("rot", 0.0f) * 3.14159265f / 180.0f;
        std::uint32_t tint = colourOf(it.value("color", nlohmann::json()), 0xffffffff);
        float alpha = it.value("alpha", 1.0f);
        int dw = std::max(1, static_cast<int>(w * k)), dh = std::max(1, static_cast<int>(h * k));
        // Texels per sprite unit: a raster width of 64 held in 128 texels gives 2.
        float rs = static_cast<float>(s->texW) / s->rasterW;
        float src[4] = {0, 0, 0, 0}, dst[4] = {0, 0, 0, 0};
        if (s->sliced()) {
            const float b[4] = {s->borderL, s->borderB, s->borderR, s->borderT};
            for (int i = 0; i < 4; ++i) {
                src[i] = b[i] * rs;
                // Capped at half the drawn size so that opposite borders cannot overlap. A 20-unit
                // border wants 32 pixels, but gets 24 when the sprite is 48 high. Odd indices are
                // bottom and top, measured against the height.
                dst[i] = std::min(b[i] * k, (i % 2 ? dh : dw) * 0.5f);
            }
        }
        // pivot: the centre unless "left" (bars that grow to the right)
        float ox = it.value("pivot", "center") == "left" ? x * k : x * k - dw * 0.5f;
        float oy = y * k - dh * 0.5f;
        // The turn is about the middle of the drawn rectangle, for left-pivoted sprites too.
        float ca = std::cos(rot), sa = std::sin(rot), cx = ox + dw * 0.5f, cy = oy + dh * 0.5f;
        // Half the diagonal covers the rectangle at any angle: 30 x 40 pixels reach 25, plus 1 for
        // rounding.
        int reach = static_cast<int>(std::ceil(std::hypot(dw, dh) * 0.5f)) + 1;
        // Walks the page's pixels and looks each one up in the sprite, rather than the reverse, so
        // a turned sprite has no holes.
        for (int py = static_cast<int>(cy) - reach; py < static_cast<int>(cy) + reach; ++py)
            for (int px = static_cast<int>(cx) - reach; px < static_cast<int>(cx) + reach; ++px) {
                // back into the unturned sprite (screen rows go down, so the turn is mirrored)
                float rx = (px + 0.5f - cx) * ca - (py + 0.5f - cy) * sa + dw * 0.5f;
                float ry = (px + 0.5f - cx) * sa + (py + 0.5f - cy) * ca + dh * 0.5f;
                // fill cuts the sprite off on its right instead of squeezing it, since sampling
                // still uses the full dw: 0.25 of 200 pixels shows the first 50 columns.
                if (rx < 0 || ry < 0 || rx >= dw * fill || ry >= dh) continue;
                const std::uint8_t* t = sampleAt(pic, s->texW, s->texH, static_cast<int>(rx), static_cast<int>(ry), dw, dh, src, dst);
                std::uint8_t c[4] = {static_cast<std::uint8_t>(t[0] * ((tint >> 24) & 255) / 255),
                                     static_cast<std::uint8_t>(t[1] * ((tint >> 16) & 255) / 255),
                                     static_cast<std::uint8_t>(t[2] * ((tint >> 8) & 255) / 255),
                                     static_cast<std::uint8_t>(t[3] * (tint & 255) / 255 * alpha)};
                page.blend(px, py, c);
            }
    }
    std::string err, path = outDir + "/mock-" + name + ".png";
    if (!writePng(path, page.px, page.w, page.h, &err)) {
        std::cerr << "atlas_sheet: " << err << "\n";
        return false;
    }
    std::cout << path << "\n";
    return true;
}

// Returns the exit status for main. The first screen that cannot be written ends the run with 5,
// leaving the later ones undrawn.
int drawMocks(UIAtlas& atlas, const std::string& file, const std::string& outDir) {
    std::ifstream in(file);
    if (!in) {
        std::cerr << "atlas_sheet: cannot read " << file << "\n";
        return 3;
    }
    // The ordered type keeps the screens in file order; plain json would sort them by name.
    nlohmann::ordered_json doc;
    try {
        doc = nlohmann::ordered_json::parse(in);
    } catch (const std::exception& e) {
        std::cerr << "atlas_sheet: " << file << ": " << e.what() << "\n";
        return 3;
    }
    // drawMock takes plain json, so each screen is converted by writing it out and parsing it
    // again.
    for (auto& [name, mock] : doc["mocks"].items())
        if (!drawMock(atlas, name, nlohmann::json::parse(mock.dump()), outDir)) return 5;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string atlasFile = std::string(HV_RESOURCE_DIR) + "/ui/atlas.json";
    std::string outDir = "atlas-sheet";
    std::string only, mocksFile;
    const char* usage = "usage: atlas_sheet [--atlas FILE] [--out DIR] [--only PREFIX] [--mocks FILE] [--help]\n";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help") {
            std::cout << usage;
            return 0;
        }
        const bool valued = a == "--atlas" || a == "--out" || a == "--only" || a == "--mocks";
        if (!valued) {
            std::cerr << "atlas_sheet: " << (a.empty() || a[0] == '-' ? "unknown option " : "unexpected argument ") << a
                      << " (atlas_sheet --help lists the options)\n";
            return 2;
        }
        // Whatever follows is taken as the value, even if it looks like an option; only a missing
        // or empty one is refused.
        if (i + 1 >= argc || !*argv[i + 1]) {
            std::cerr << "atlas_sheet: " << a << " needs a value (atlas_sheet --help lists the options)\n";
            return 2;
        }
        (a == "--atlas" ? atlasFile : a == "--out" ? outDir : a == "--only" ? only : mocksFile) = argv[++i];
    }
    std::ifstream in(atlasFile);
    if (!in) {
        std::cerr << "atlas_sheet: cannot read " << atlasFile << "\n";
        return 3;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // Kept as a string because it is parsed twice: here for the order of the names, then by the
    // atlas itself.
    const std::string text = ss.str();
    std::vector<std::string> order;
    try {
        auto doc = nlohmann::ordered_json::parse(text);
        // rfind(..., 0) == 0 tests for a prefix. Keys starting with // are left out, and an empty
        // --only matches every remaining name.
        for (auto& [name, r] : doc["sprites"].items())
            if (name.rfind("//", 0) != 0 && name.rfind(only, 0) == 0) order.push_back(name);
    } catch (const std::exception& e) {
        std::cerr << "atlas_sheet: " << atlasFile << ": " << e.what() << "\n";
        return 3;
    }
    UIAtlas atlas;
    if (!atlas.loadFromText(text, atlasFile)) return 3;
    // Done after the atlas has loaded, so a bad atlas leaves no new folder behind.
    if (std::string why; !viewer::outputFolder(outDir, why)) {
        std::cerr << "atlas_sheet: " << why << "\n";
        return 5;
    }
    // Mock screens replace the contact sheets, and --only has no effect on them.
    if (!mocksFile.empty()) return drawMocks(atlas, mocksFile, outDir);

    const int pageW = 1800, pageH = 1100, margin = 16, labelH = 20, maxCellW = 420, maxCellH = 300;
    Page page(pageW, pageH);
    int pageNo = 0, x = margin, y = margin, rowH = 0;
    // Writes the current page and starts another at the top left corner. With the cursor still in
    // that corner nothing was placed, so no blank page is written. The new page is unfilled: a
    // caller that goes on drawing must fill it first.
    auto flush = [&]() {
        if (x == margin && y == margin) return true;
        char name[64];
        std::snprintf(name, sizeof name, "/page-%02d.png", ++pageNo);
        std::string err;
        if (!writePng(outDir + name, page.px, page.w, page.h, &err)) {
            std::cerr << "atlas_sheet: " << err << "\n";
            return false;
        }
        std::cout << outDir << name << "\n";
        page = Page(pageW, pageH);
        x = margin;
        y = margin;
        rowH = 0;
        return true;
    };
    page.fill(0, 0, pageW, pageH, 0x1b2230);

    std::vector<std::uint8_t> pic;
    for (const std::string& name : order) {
        const UISpriteData* s = atlas.sprite(name);
        if (!s) continue;
        int pw = s->texW, ph = s->texH;
        // A sprite without a picture still gets its cell, with the checkerboard and label alone.
        bool hasPic = !s->empty && pw > 0 && atlas.picture(name, pic);
        float rs = s->rasterW > 0 ? static_cast<float>(pw) / s->rasterW : 2.0f;
        // Shown size: the natural size at the raster scale; sliced sprites stretched a little more.
        int dw = static_cast<int>(std::lround(s->width * rs)), dh = static_cast<int>(std::lround(s->height * rs));
        if (s->sliced()) {
            // A sliced 40 x 20 sprite at scale 2 is shown at 200 x 60 instead of 80 x 40, so its
            // middle visibly stretches while the borders keep their size.
            dw = std::max(dw, static_cast<int>(std::lround(s->width * rs * 2.5f)));
            dh = std::max(dh, static_cast<int>(std::lround(s->height * rs * 1.5f)));
        }
        // Never enlarges; one factor for both axes keeps the proportions. 840 x 300 gives 0.5 and
        // is shown at 420 x 150.
        float k = std::min({1.0f, static_cast<float>(maxCellW) / dw, static_cast<float>(maxCellH) / dh});
        float src[4] = {0, 0, 0, 0}, dst[4] = {0, 0, 0, 0};
        if (s->sliced()) {
            const float b[4] = {s->borderL, s->borderB, s->borderR, s->borderT};
            for (int i = 0; i < 4; ++i) {
                src[i] = b[i] * rs;
                dst[i] = b[i] * rs * k;
            }
        }
        int cw = std::max(24, static_cast<int>(dw * k)), ch = std::max(24, static_cast<int>(dh * k));
        // At least 142 pixels wide, which leaves a small sprite some room for its label.
        int cellW = std::max(cw, 130) + 12;
        // The row is wrapped before the page is checked, because wrapping moves y down by the
        // tallest picture of the finished row.
        if (x + cellW > pageW - margin) {
            x = margin;
            y += rowH + labelH + 14;
            rowH = 0;
        }
        // A tall sprite can also end the page in mid-row. It fits on the next one, as a picture is
        // at most 300 high.
        if (y + ch + labelH > pageH - margin) {
            if (!flush()) return 5;
            page.fill(0, 0, pageW, pageH, 0x1b2230);
        }
        int ox = x + (cellW - cw) / 2, oy = y;
        // A faint checkerboard shows what is transparent.
        for (int yy = 0; yy < ch; ++yy)
            for (int xx = 0; xx < cw; ++xx) {
                bool dark = ((xx / 8) + (yy / 8)) % 2;
                std::uint8_t c[4] = {static_cast<std::uint8_t>(dark ? 0x2a : 0x34), static_cast<std::uint8_t>(dark ? 0x33 : 0x3d),
                                     static_cast<std::uint8_t>(dark ? 0x44 : 0x4e), 255};
                page.blend(ox + xx, oy + yy, c);
            }
        if (hasPic)
            for (int yy = 0; yy < ch; ++yy)
                for (int xx = 0; xx < cw; ++xx) {
                    page.blend(ox + xx, oy + yy, sampleAt(pic, pw, ph, xx, yy, cw, ch, src, dst));
                }
        std::ostringstream label;
        // The size is in sprite units, not shown pixels; the trailing s marks a sliced sprite.
        label << name << "  " << s->width << "x" << s->height << (s->sliced() ? " s" : "");
        drawLabel(page, atlas.font(), label.str(), x + cellW / 2, oy + ch + 3, 13.0f, 0xd8e4f0);
        rowH = std::max(rowH, ch);
        x += cellW + 10;
    }
    // Writes the last, partly filled page.
    if (!flush()) return 5;
    std::cout << "atlas_sheet: " << order.size() << " sprites; texture " << atlas.textureWidth() << "x"
              << atlas.textureHeight() << "\n";
    return 0;
}
