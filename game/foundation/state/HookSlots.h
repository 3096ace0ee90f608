// The one way game code calls up a floor. A slot is a plain function pointer that the code
// above fills when it is set up, declared
//     static inline constinit Slot<void(int)> name = nullptr;
// so it holds nullptr before any static initialiser runs, and a filler in another file is never
// undone by the slot's own initialisation, whatever the link order. An empty slot does nothing
// (call) or answers "none" (ask).
//
// Each floor keeps its slots in one struct deriving from HookSlots, in one header, and notes at
// each slot who calls it and who fills it (FoundationHooks is the foundation's).
#pragma once

#include <utility>

template <class Signature>
using Slot = Signature*;

struct HookSlots {
    template <class R, class... P, class... A>
    static void call(R (*slot)(P...), A&&... args) {
        if (slot) slot(std::forward<A>(args)...);
    }
    template <class R, class... P, class... A>
    static R ask(R (*slot)(P...), R none, A&&... args) {
        return slot ? slot(std::forward<A>(args)...) : none;
    }
};
