/*
 * Maps layer names to indices and bit masks through one shared static table, whose empty slot 0
 * tells lookups that the default names still have to be loaded.
 */
#include "core/Layers.h"

#include <array>

namespace hv {

namespace {
std::array<std::string, LayerMask::kCount>& names() {
    static std::array<std::string, LayerMask::kCount> n = [] {
        std::array<std::string, LayerMask::kCount> a;
        return a;
    }();
    return n;
}
}  // namespace

void LayerMask::resetToDefaults() {
    auto& n = names();
    n.fill("");
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
}

int LayerMask::nameToLayer(const std::string& name) {
    auto& n = names();
    if (n[0].empty()) resetToDefaults();
    for (int i = 0; i < kCount; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::layerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    auto& n = names();
    if (n[0].empty()) resetToDefaults();
    return n[static_cast<size_t>(layer)];
}

int LayerMask::getMask(std::initializer_list<std::string> list) {
    int mask = 0;
    for (const std::string& s : list) {
        int l = nameToLayer(s);
        // Unknown names add no bit; "Default" and "UI" give 1 | 32 = 33.
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

void LayerMask::define(int layer, const std::string& name) {
    if (layer < 0 || layer >= kCount) return;
    // Defaults must go in before the new name: otherwise the next lookup would find slot 0 empty
    // and reset the table, wiping a name just set for, say, layer 8.
    if (names()[0].empty()) resetToDefaults();
    names()[static_cast<size_t>(layer)] = name;
}

}  // namespace hv
