// Enum fields written as names in JSON ("clearFlags": "SolidColor").
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "core/Fields.h"
#include "base/Log.h"

namespace hv {

// Passes an enum through Fields as text and, in Load mode, matches the resulting text against
// names; an unknown name logs an error and leaves value unchanged.
template <class E>
void enumField(Fields& f, const char* name, E& value, std::initializer_list<std::pair<E, const char*>> names,
               const char* owner) {
    // Stays empty if value is not in names; where a value has several names, the last one listed
    // wins.
    std::string text;
    for (const auto& [v, n] : names)
        if (v == value) text = n;
    f(name, text);
    if (f.mode() != Fields::Mode::Load) return;
    for (const auto& [v, n] : names)
        if (text == n) {
            value = v;
            return;
        }
    std::string known;
    for (const auto& [v, n] : names) known += (known.empty() ? "" : ", ") + std::string(n);
    Log::error(str(owner, ".", name, ": unknown value '", text, "' (", known, ")"));
}

}  // namespace hv
