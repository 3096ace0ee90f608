// Pointer events of the UI toolkit: handler lists, the receiver interface that components on a
// touched object implement, and UIEventListener, the ready-made receiver that forwards to handlers.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "core/Behaviour.h"
#include "math/Math.h"

namespace hv {

class GameObject;

// A list of handlers bound in code. Copying an object does not copy its handlers (they are bound
// to the original's owners), so a copy starts with an empty list.
template <class... Args>
class UIEventList {
public:
    using Handler = std::function<void(Args...)>;
    UIEventList() = default;
    UIEventList(const UIEventList&) {}
    UIEventList& operator=(const UIEventList&) { return *this; }

    // Appends a handler; returns its id for remove().
    int add(Handler h) {
        if (!h) return 0;
        entries_.push_back({++nextId_, std::move(h)});
        return nextId_;
    }
    // Replaces every handler with this one.
    int set(Handler h) {
        entries_.clear();
        return add(std::move(h));
    }
    bool remove(int id) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].id == id) {
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        return false;
    }
    void clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    UIEventList& operator+=(Handler h) {
        add(std::move(h));
        return *this;
    }
    UIEventList& operator=(Handler h) {
        set(std::move(h));
        return *this;
    }
    // Calls every handler in order. A handler may change the list: the call works on a snapshot.
    void operator()(Args... args) const {
        if (entries_.empty()) return;
        if (entries_.size() == 1) {
            Handler h = entries_[0].fn;  // the handler may replace itself
            h(args...);
            return;
        }
        std::vector<Entry> snapshot = entries_;
        for (auto& e : snapshot) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Handler fn;
    };
    std::vector<Entry> entries_;
    int nextId_ = 0;
};

// Implemented by components that react to the pointer on their object. The event system calls
// these on every component of the object that was hit (enabled or not: a component that should
// ignore events while off tests enabled() itself).
class UIEventReceiver {
public:
    virtual ~UIEventReceiver() = default;
    virtual void onPointerPress(bool pressed) {}
    virtual void onPointerClick() {}
    virtual void onPointerDragStart() {}
    // delta: pointer movement since the last event, in screen pixels.
    virtual void onPointerDrag(Vector2 delta) {}
    virtual void onPointerDragEnd() {}
    virtual void onPointerHover(bool over) {}
    // False makes the object no hit area at all (a switched-off button): the pointer passes it.
    virtual bool acceptsPointer() const { return true; }
};

// Handler lists for an object's pointer events: UIEventListener::get(go)->onClick += ...
class UIEventListener final : public Behaviour, public UIEventReceiver {
public:
    UIEventListener() = default;
    UIEventListener(const UIEventListener& o) = default;

    // The object's listener, added when it has none.
    static UIEventListener* get(GameObject* go);

    UIEventList<GameObject*> onClick;
    UIEventList<GameObject*, bool> onPress;  // true on press, false on release
    UIEventList<GameObject*> onRelease;
    UIEventList<GameObject*> onDragStart;
    UIEventList<GameObject*, Vector2> onDrag;  // delta in screen pixels
    UIEventList<GameObject*> onDragEnd;
    UIEventList<GameObject*, bool> onHover;

    void onPointerPress(bool pressed) override;
    void onPointerClick() override;
    void onPointerDragStart() override;
    void onPointerDrag(Vector2 delta) override;
    void onPointerDragEnd() override;
    void onPointerHover(bool over) override;
};

}  // namespace hv
