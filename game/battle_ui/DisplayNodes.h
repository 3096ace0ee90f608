// Small rules the battle screens share: showing or hiding a node, whether an enemy or target still
// stands, and whether the first battle's walking and turning lessons are over.
#pragma once

#include "core/GameObject.h"
#include "foundation/state/GameData.h"

namespace displayNodes {

inline void show(hv::GameObject* go, bool on) {
    if (go) go->setActive(on);
}
inline void show(const hv::Ref<hv::Transform>& t, bool on) {
    if (hv::Transform* n = t.get()) show(&n->gameObject(), on);
}

// Alive and active in the scene (an enemy, the building, the escaping target, the boss).
template <class T>
bool standing(const T* n) {
    return n && n->gameObject().activeInHierarchy() && !n->hasDeath;
}

// The guns, the launcher and the main fire control wait for the walking and turning lessons.
inline bool pastFirstLessons() {
    return GameData::isOverNewPlayerLeadWalk != 0 && GameData::isOverNewPlayerLeadRotate != 0;
}

}  // namespace displayNodes
