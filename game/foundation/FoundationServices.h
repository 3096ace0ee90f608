// Calls from the start-up load and the global state into the services above them: daily
// missions and the day clock, analytics, the platform bridge, music and scene effects. Each
// service fills its slot when it is set up (plain function pointers, so a slot filled by a
// static initialiser in another file is never reset by this one's initialisation); an empty
// slot does nothing.
#pragma once

#include <utility>

#include "foundation/GameTypes.h"

struct FoundationServices {
    static inline void (*taskControlInit)() = nullptr;  // saved daily missions and counters
    static inline void (*flurryInit)() = nullptr;  // analytics once-flags
    static inline void (*dateTimeInit)() = nullptr;  // the day check
    static inline void (*flurryRecord)(FlurryTitleID, int, int) = nullptr;  // title, name, value
    static inline void (*setNotificationStatus)(bool) = nullptr;
    static inline void (*setNotificationAlarm)() = nullptr;
    static inline void (*playMusic)() = nullptr;
    static inline void (*stopMusic)() = nullptr;
    static inline void (*sceneEffectInit)() = nullptr;

    template <class F, class... A>
    static void call(F slot, A&&... args) {
        if (slot) slot(std::forward<A>(args)...);
    }
};
