// A TrueType font file, as the atlas may name one: checked, then measured and drawn.
#include "FuzzTarget.h"
#include "ui/UIAtlas.h"

namespace {

hv::fuzz::Seeds seeds() {
    hv::fuzz::Seeds out;
    // With no such fonts in that folder the list is empty, and the seeds are too.
    for (const std::string& f : hv::fuzz::filesUnder("/usr/share/fonts/truetype/dejavu", ".ttf")) out.push_back(hv::fuzz::readFile(f));
    return out;
}

}  // namespace

HV_FUZZ_SEEDS(seeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    hv::UIFont font;
    std::string error;
    // A refused font ends the run here; only an accepted one is measured and drawn.
    if (!font.loadFromMemory(std::string(reinterpret_cast<const char*>(data), size), "ui/Fuzz.ttf", &error)) return 0;
    // Plain, accented and wide characters, one above 16 bits, and the last code point, 0x10FFFF.
    const char32_t cps[] = {U'A', U'V', U'g', U'0', U' ', U'\u00e9', U'\u4e2d', U'\u2190', U'\U0001F600', 0xFFFF, 0x10FFFF};
    font.ascent(20);
    font.descent(20);
    font.lineGap(20);
    std::vector<std::uint8_t> bitmap;
    int w, h, x, y;
    for (char32_t a : cps) {
        font.hasGlyph(a);
        font.advance(a, 20);
        for (char32_t b : {U'A', U'V', U'o'}) font.kerning(a, b, 20);
        // Three sizes for each of 11 code points make 33 drawings per accepted font, all into the
        // same bitmap.
        for (float px : {6.0f, 24.0f, 96.0f}) font.rasterize(a, px, bitmap, w, h, x, y);
    }
    return 0;
}
