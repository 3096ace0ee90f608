// What every member's header needs: the field types and the friend through which the family's
// registry reaches private fields.
#pragma once

#include <cstdint>

#include "filler/runtime/Text.h"

namespace filler {

template <class Member>
struct FieldAccess;

}  // namespace filler
