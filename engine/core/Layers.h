// The 32 layers by name, and masks.
#pragma once

#include <initializer_list>
#include <string>

namespace hv {

class LayerMask {
public:
    static constexpr int kCount = 32;
    static constexpr int kEverything = ~0;
    static int nameToLayer(const std::string& name);  // -1 when no layer has that name
    static std::string layerToName(int layer);        // "" when unnamed
    static int getMask(std::initializer_list<std::string> names);
    static void define(int layer, const std::string& name);
    static void resetToDefaults();
};

}  // namespace hv
