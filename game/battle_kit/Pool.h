// The lists every pool of the battle keeps (bullets, hit effects, explosions, and later beams,
// missiles and boss projectiles): a free list and an in-use list of weak handles. A request takes
// the first free item or nothing; a returned item goes to the back of the free list; returning an
// item that is not in use does nothing. Items whose objects are gone read as absent and are
// dropped from both lists.
#pragma once

#include <algorithm>
#include <vector>

#include "core/GameObject.h"
#include "core/Object.h"

template <class T>
class PoolLists {
public:
    std::vector<hv::Ref<T>> usingList;
    std::vector<hv::Ref<T>> useableList;

    // Moves the first live free item to the back of the in-use list; nullptr when none is free.
    T* takeFree() {
        while (!useableList.empty()) {
            T* item = useableList.front().get();
            useableList.erase(useableList.begin());
            if (!item) continue;
            usingList.emplace_back(item);
            return item;
        }
        return nullptr;
    }
    bool hasFree() const {
        return std::any_of(useableList.begin(), useableList.end(), [](const hv::Ref<T>& r) { return r.get() != nullptr; });
    }
    bool inUse(const T* item) const {
        return item && std::any_of(usingList.begin(), usingList.end(), [item](const hv::Ref<T>& r) { return r.rawUnchecked() == item && r.get(); });
    }
    // True (and the item is free again) only when it was in use.
    bool giveBack(T* item) {
        for (auto it = usingList.begin(); it != usingList.end(); ++it)
            if (it->rawUnchecked() == item) {
                bool alive = it->get() != nullptr;
                usingList.erase(it);
                if (!alive) return false;
                useableList.emplace_back(item);
                return true;
            }
        return false;
    }
    // Calls onEach(item) for every live item in use, in order, then frees them all.
    template <class F>
    void takeBackAll(F&& onEach) {
        std::vector<hv::Ref<T>> taken;
        taken.swap(usingList);
        for (hv::Ref<T>& r : taken)
            if (T* item = r.get()) {
                onEach(item);
                useableList.emplace_back(item);
            }
    }
    int freeCount() const { return static_cast<int>(std::count_if(useableList.begin(), useableList.end(), [](const hv::Ref<T>& r) { return r.get() != nullptr; })); }
    int usedCount() const { return static_cast<int>(usingList.size()); }
};

// The items of a pool: the components of type T on the objects below the pool's object (not on
// the pool's own object), active or not, in hierarchy order.
template <class T>
std::vector<T*> poolItemsBelow(const hv::Component& pool) {
    std::vector<T*> out;
    for (hv::Transform* child : pool.transform().children()) child->gameObject().getComponentsInChildren(out, true);
    return out;
}
