// Game behaviours: components with the frame callbacks, timed sequences and delayed calls.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/Component.h"
#include "core/Coroutine.h"
#include "core/Time.h"

namespace hv {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& o);
    ~Behaviour() override;

    // Frame callbacks. A disabled behaviour gets no update calls but still receives contact
    // callbacks; an inactive object receives nothing.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onBecameVisible() {}
    virtual void onBecameInvisible() {}
    virtual void onApplicationPause(bool paused) {}
    virtual void onApplicationFocus(bool focused) {}
    virtual void onApplicationQuit() {}

    // Timed sequences; the first step runs inside this call. Refused (with a log line) while the
    // object is inactive.
    CoroutineHandle startCoroutine(Coroutine c);
    void stopCoroutine(const CoroutineHandle& h);
    void stopAllCoroutines();

    // Delayed calls by name of a registered member: bindInvoke("createNewAI", [this] { createNewAI(); });
    void bindInvoke(const std::string& name, std::function<void()> fn);
    void invoke(const std::string& name, float delay);
    void invokeRepeating(const std::string& name, float delay, float rate);
    void cancelInvoke(const std::string& name);
    void cancelInvoke();
    bool isInvoking(const std::string& name) const;
    bool isInvoking() const;

    bool started() const { return started_; }

protected:
    void onAwake() override;
    void onLive() override;
    void onUnlive() override;
    void onObjectDeactivated() override;
    void onRemoved() override;

private:
    friend class Engine;
    friend struct CoroutineTask;
    const std::function<void()>* findInvokable(const std::string& name) const;
    std::unique_ptr<std::unordered_map<std::string, std::function<void()>>> invokables_;
    int updateSlot_ = -1;  // index in the engine's live list
    bool started_ = false;
    bool startQueued_ = false;
    int tasks_ = 0;        // running sequences and pending delayed calls
};

}  // namespace hv
