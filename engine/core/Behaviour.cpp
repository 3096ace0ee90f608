/*
 * Connects a game behaviour to the engine. Lifecycle hooks put it on or take it off the engine's
 * live list and call the game's own overrides, while sequences and delayed calls go to the engine,
 * which stores them and counts them in tasks_. Leaving the active hierarchy ends both kinds of
 * timed work; disabling alone ends neither.
 */
#include "core/Behaviour.h"

#include "base/Log.h"
#include "core/Engine.h"

namespace hv {

// The copy begins unstarted, with no live slot and no tasks. A binding usually captures this, so a
// copied one would call into the original.
Behaviour::Behaviour(const Behaviour& o) : Component(o) {
    if (o.invokables_) Log::warning(str("copy of ", o.name(), ": delayed-call bindings are not copied; bind them in awake"));
}
Behaviour::~Behaviour() = default;

void Behaviour::onAwake() { awake(); }

void Behaviour::onLive() {
    // Registered before onEnable, so an onEnable that disables the behaviour again has a slot to
    // give up.
    Engine::instance()->addLive(this);
    onEnable();
}

void Behaviour::onUnlive() {
    onDisable();
    if (Engine* e = Engine::instance()) e->removeLive(this);
}

void Behaviour::onObjectDeactivated() {
    stopAllCoroutines();
    cancelInvoke();
}

void Behaviour::onRemoved() {
    if (hasAwoken()) onDestroy();
    // Comes after onDestroy, because removing a single component leaves its object active and
    // onDestroy can still start timed work.
    stopAllCoroutines();
    cancelInvoke();
    if (Engine* e = Engine::instance()) {
        e->removeLive(this);
        if (startQueued_) e->forgetStart(this);
    }
}

CoroutineHandle Behaviour::startCoroutine(Coroutine c) {
    Engine* e = Engine::instance();
    if (!e || !gameObject().activeInHierarchy() || gameObject().isDestroying()) {
        Log::warning(str("cannot start a sequence on ", name(), ": the object is inactive"));
        return {};
    }
    return e->startTask(this, std::move(c));
}

void Behaviour::stopCoroutine(const CoroutineHandle& h) {
    if (Engine* e = Engine::instance()) e->stopTask(h);
}

void Behaviour::stopAllCoroutines() {
    if (Engine* e = Engine::instance()) e->stopTasks(this);
}

// The name is looked up when a call comes due, so rebinding also changes calls already pending.
void Behaviour::bindInvoke(const std::string& name, std::function<void()> fn) {
    if (!invokables_) invokables_ = std::make_unique<std::unordered_map<std::string, std::function<void()>>>();
    (*invokables_)[name] = std::move(fn);
}

const std::function<void()>* Behaviour::findInvokable(const std::string& name) const {
    if (!invokables_) return nullptr;
    auto it = invokables_->find(name);
    return it == invokables_->end() ? nullptr : &it->second;
}

// A rate of zero or below means a single call.
void Behaviour::invoke(const std::string& name, float delay) { invokeRepeating(name, delay, -1.0f); }

void Behaviour::invokeRepeating(const std::string& name, float delay, float rate) {
    Engine* e = Engine::instance();
    if (!e) return;
    if (!findInvokable(name)) {
        Log::error(str("invoke: ", name, " is not a delayed call of ", this->name()));
        return;
    }
    if (!gameObject().activeInHierarchy()) return;
    e->addInvoke(this, name, delay, rate);
}

void Behaviour::cancelInvoke(const std::string& name) {
    if (Engine* e = Engine::instance()) e->cancelInvokes(this, &name);
}
void Behaviour::cancelInvoke() {
    if (Engine* e = Engine::instance(); e && tasks_ > 0) e->cancelInvokes(this, nullptr);
}
bool Behaviour::isInvoking(const std::string& name) const {
    Engine* e = Engine::instance();
    return e && e->isInvoking(this, &name);
}
bool Behaviour::isInvoking() const {
    Engine* e = Engine::instance();
    return e && e->isInvoking(this, nullptr);
}

}  // namespace hv
