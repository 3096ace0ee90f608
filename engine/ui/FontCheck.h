// Structural check of a TrueType font before stb_truetype reads it. The rasteriser trusts every
// offset and count in the file, so a truncated or hostile file would make it read and write out
// of bounds; this walks everything it will read (table directory, cmap, metrics, loca, every
// glyph's outline and components, kern and GPOS pair kerning) and refuses a file in which any of
// it does not fit. CFF outlines and font collections are refused.
#pragma once

#include <cstddef>
#include <string>

namespace hv {

// True when the font is safe to hand to stb_truetype; otherwise why says what is wrong.
bool checkTrueTypeFont(const unsigned char* data, size_t size, std::string& why);

}  // namespace hv
