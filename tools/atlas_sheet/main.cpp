// Developer tool: draws every sprite of the UI atlas on contact-sheet pages (PNG), each picture
// with its name under it, in the order of resources/ui/atlas.json. Sliced sprites are also shown
// stretched, so that their borders can be checked. Not part of the game.
//
//   atlas_sheet [--atlas FILE] [--out DIR] [--only PREFIX]
//
// Pictures are drawn at the atlas' own texel size (its raster scale), scaled down when larger
// than a cell. Nothing here needs a window or a GL context.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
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

using namespace hv;

namespace {

struct Page {
    int w, h;
    std::vector<std::uint8_t> px;
    Page(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height * 4) {}
    void blend(int x, int y, const std::uint8_t* c, float cov = 1.0f) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        std::uint8_t* d = &px[(static_cast<size_t>(y) * w + x) * 4];
        float a = c[3] / 255.0f * cov;
        for (int i = 0; i < 3; ++i) d[i] = static_cast<std::uint8_t>(std::lround(c[i] * a + d[i] * (1 - a)));
        d[3] = 255;
    }
    void fill(int x0, int y0, int x1, int y1, std::uint32_t rgb) {
        std::uint8_t c[4] = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                             static_cast<std::uint8_t>(rgb), 255};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) blend(x, y, c);
    }
};

// Texel (x, y) of a picture of pw x ph texels shown at dw x dh pixels; nine-slice when borders are
// given (in texels), else a plain scale.
const std::uint8_t* sampleAt(const std::vector<std::uint8_t>& pic, int pw, int ph, int dx, int dy, int dw, int dh,
                             const int border[4]) {
    auto axis = [](int d, int dsize, int psize, int lo, int hi) {
        if (lo + hi <= 0 || dsize == psize) return std::min(psize - 1, d * psize / std::max(1, dsize));
        if (d < lo) return d;
        if (d >= dsize - hi) return psize - (dsize - d);
        int mid = dsize - lo - hi, pmid = psize - lo - hi;
        return lo + (d - lo) * std::max(1, pmid) / std::max(1, mid);
    };
    int sx = std::clamp(axis(dx, dw, pw, border[0], border[2]), 0, pw - 1);
    int sy = std::clamp(axis(dy, dh, ph, border[3], border[1]), 0, ph - 1);
    return &pic[(static_cast<size_t>(sy) * pw + sx) * 4];
}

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
        if (font.rasterize(cp, size, bm, w, h, xo, yo))
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    page.blend(static_cast<int>(std::lround(pen)) + xo + x, base + yo + y, c,
                               bm[static_cast<size_t>(y) * w + x] / 255.0f);
        pen += font.advance(cp, size);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string atlasFile = std::string(HV_RESOURCE_DIR) + "/ui/atlas.json";
    std::string outDir = "atlas-sheet";
    std::string only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--atlas" && i + 1 < argc) atlasFile = argv[++i];
        else if (a == "--out" && i + 1 < argc) outDir = argv[++i];
        else if (a == "--only" && i + 1 < argc) only = argv[++i];
        else {
            std::cerr << "usage: atlas_sheet [--atlas FILE] [--out DIR] [--only PREFIX]\n";
            return 2;
        }
    }
    std::ifstream in(atlasFile);
    if (!in) {
        std::cerr << "atlas_sheet: cannot read " << atlasFile << "\n";
        return 3;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    std::vector<std::string> order;
    try {
        auto doc = nlohmann::ordered_json::parse(text);
        for (auto& [name, r] : doc["sprites"].items())
            if (name.rfind("//", 0) != 0 && name.rfind(only, 0) == 0) order.push_back(name);
    } catch (const std::exception& e) {
        std::cerr << "atlas_sheet: " << atlasFile << ": " << e.what() << "\n";
        return 3;
    }
    UIAtlas atlas;
    if (!atlas.loadFromText(text, atlasFile)) return 3;
    std::filesystem::create_directories(outDir);

    const int pageW = 1800, pageH = 1100, margin = 16, labelH = 20, maxCellW = 420, maxCellH = 300;
    Page page(pageW, pageH);
    int pageNo = 0, x = margin, y = margin, rowH = 0;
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
        bool hasPic = !s->empty && pw > 0;
        if (hasPic) {  // PRE-MERGE: read the picture out of the whole texture
            pic.resize(static_cast<size_t>(pw) * ph * 4);
            for (int yy = 0; yy < ph; ++yy)
                std::memcpy(&pic[static_cast<size_t>(yy) * pw * 4],
                            &atlas.pixels()[(static_cast<size_t>(s->texY + yy) * atlas.textureWidth() + s->texX) * 4], pw * 4);
        }
        float rs = s->rasterW > 0 ? static_cast<float>(pw) / s->rasterW : 2.0f;
        // Shown size: the natural size at the raster scale; sliced sprites stretched a little more.
        int dw = static_cast<int>(std::lround(s->width * rs)), dh = static_cast<int>(std::lround(s->height * rs));
        if (s->sliced()) {
            dw = std::max(dw, static_cast<int>(std::lround(s->width * rs * 2.5f)));
            dh = std::max(dh, static_cast<int>(std::lround(s->height * rs * 1.5f)));
        }
        int border[4] = {0, 0, 0, 0};
        if (s->sliced()) {
            border[0] = static_cast<int>(std::lround(s->borderL * rs));
            border[1] = static_cast<int>(std::lround(s->borderB * rs));
            border[2] = static_cast<int>(std::lround(s->borderR * rs));
            border[3] = static_cast<int>(std::lround(s->borderT * rs));
        }
        float k = std::min({1.0f, static_cast<float>(maxCellW) / dw, static_cast<float>(maxCellH) / dh});
        int cw = std::max(24, static_cast<int>(dw * k)), ch = std::max(24, static_cast<int>(dh * k));
        int cellW = std::max(cw, 130) + 12;
        if (x + cellW > pageW - margin) {
            x = margin;
            y += rowH + labelH + 14;
            rowH = 0;
        }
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
                    int sx = static_cast<int>(xx / k), sy = static_cast<int>(yy / k);
                    page.blend(ox + xx, oy + yy, sampleAt(pic, pw, ph, sx, sy, dw, dh, border));
                }
        std::ostringstream label;
        label << name << "  " << s->width << "x" << s->height << (s->sliced() ? " s" : "");
        drawLabel(page, atlas.font(), label.str(), x + cellW / 2, oy + ch + 3, 13.0f, 0xd8e4f0);
        rowH = std::max(rowH, ch);
        x += cellW + 10;
    }
    if (!flush()) return 5;
    std::cout << "atlas_sheet: " << order.size() << " sprites; texture " << atlas.textureWidth() << "x"
              << atlas.textureHeight() << "\n";
    return 0;
}
