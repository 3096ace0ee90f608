// The 32 layers by name, and masks.
#pragma once

#include <initializer_list>
#include <string>

namespace hv {

// Also a value: a set of layers as a bit mask, usable wherever a mask is taken
// (Physics::raycast(..., detectLayer, ...)) and as a component field. In JSON a mask field is
// a list of layers by name or number (["Ground", "Wall"]), one layer name, or the raw bit mask.
class LayerMask {
public:
    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}  // NOLINT: converts like the int it holds
    constexpr operator int() const { return value; }
    constexpr bool contains(int layer) const { return layer >= 0 && layer < kCount && (value >> layer & 1) != 0; }

    int value = 0;

    static constexpr int kCount = 32;
    static constexpr int kEverything = ~0;
    static int nameToLayer(const std::string& name);  // -1 when no layer has that name
    static std::string layerToName(int layer);        // "" when unnamed
    static int getMask(std::initializer_list<std::string> names);
    static void define(int layer, const std::string& name);
    static void resetToDefaults();
};

}  // namespace hv
