// Lookup over the generated member list.
#include "filler/runtime/Registry.h"

namespace filler {

const MemberInfo* findMember(std::string_view name) {
    for (const MemberInfo* m : members())
        if (name == m->name) return m;
    return nullptr;
}

}  // namespace filler
