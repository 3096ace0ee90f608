/*
 * Keeps one table of component types, filled by registrations and searched by name or by C++ type.
 */
#include "core/Registry.h"

#include <map>
#include <unordered_map>

#include "base/Log.h"

namespace hv {

namespace {
struct Reg {
    std::map<std::string, ComponentType> byName;
    std::unordered_map<std::type_index, const ComponentType*> byType;
};
Reg& reg() {
    // Built on first use, because registrations run from static initialisers whose order across
    // files is not fixed.
    static Reg r;
    return r;
}
}  // namespace

bool ComponentRegistry::addType(const ComponentType& t) {
    Reg& r = reg();
    auto [it, fresh] = r.byName.emplace(t.name, t);
    // The first entry for a name stays; repeating it with the same type is silently refused.
    if (!fresh) {
        if (it->second.type != t.type) Log::error(str("component name ", t.name, " registered twice"));
        return false;
    }
    // Points into byName, whose map nodes stay put as entries are added.
    r.byType[t.type] = &it->second;
    return true;
}

const ComponentType* ComponentRegistry::find(const std::string& name) {
    auto& m = reg().byName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::find(std::type_index type) {
    auto& m = reg().byType;
    auto it = m.find(type);
    return it == m.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() {
    std::vector<std::string> out;
    for (auto& [k, v] : reg().byName) out.push_back(k);
    return out;
}

}  // namespace hv
