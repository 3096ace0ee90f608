// The UI atlas (resources/ui/atlas.json): recipes read, packed and drawn.
#include "FuzzTarget.h"
#include "ui/UIAtlas.h"

namespace {

hv::fuzz::Seeds seeds() {
    return {hv::fuzz::readFile(hv::fuzz::resourcePath("ui/atlas.json")),
            R"({"rasterScale": 2, "sprites": {"a": {"shape": "roundrect", "size": [40, 20], "radius": 6, "fill": "#336699",
                "border": 2, "borderColor": [1, 1, 1, 1], "text": "A", "slice": 8},
                "b": {"shape": "polygon", "points": [[0, 0], [1, 0], [0.5, 1]], "size": [16, 16],
                "layers": [{"shape": "ring", "thickness": 2, "box": [0.1, 0.1, 0.8, 0.8]}]}}})"};
}

}  // namespace

HV_FUZZ_SEEDS(seeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    hv::UIAtlas atlas;
    atlas.loadFromText(std::string(reinterpret_cast<const char*>(data), size), "ui/atlas.json");
    const std::vector<std::string> names = atlas.spriteNames();
    // Every sprite is placed; a spread of at most 12 is drawn (drawing all would make each run slow).
    std::vector<std::uint8_t> rgba;
    const size_t step = names.size() / 12 + 1;
    for (size_t i = 0; i < names.size(); ++i) {
        const hv::UISpriteData* s = atlas.sprite(names[i]);
        if (s && i % step == 0) atlas.picture(names[i], rgba);
    }
    atlas.glyph(U'A', 20);
    return 0;
}
