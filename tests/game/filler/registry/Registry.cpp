// Lookup over the generated member list, and the UTF-8 form of a text.
#include "game/filler/registry/Registry.h"

#include "core/Utf8.h"

namespace filler {

const MemberInfo* findMember(std::string_view name) {
    for (const MemberInfo* m : members())
        if (name == m->name) return m;
    return nullptr;
}

std::string toUtf8(const Text& text) {
    std::string out;
    std::u16string_view v = text.view();
    for (std::size_t i = 0; i < v.size(); ++i) {
        char32_t cp = v[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < v.size() && v[i + 1] >= 0xDC00 && v[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (v[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = hv::utf8::kReplacement;  // a lone surrogate
        }
        hv::utf8::append(out, cp);
    }
    return out;
}

}  // namespace filler
