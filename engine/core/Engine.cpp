/*
 * Drives the frame loop and owns the game objects, live behaviours, sequences, delayed calls and
 * scene switches. Each step advances time, then runs fixed steps, starts, updates, due sequences
 * and calls, late updates, rendering and end-of-frame sequences; only then are requested destroys
 * and a pending scene switch carried out. Callbacks may change the lists being walked, so the
 * loops go by index, removals leave a null or a flag, and cleaning up waits until the walk is
 * over. Activation, deactivation and destruction share the per-component flags awoken_, live_ and
 * destroying_, which keep callbacks from being repeated.
 */
#include "core/Engine.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "core/Layers.h"
#include "core/SceneLoader.h"
#include "core/Screen.h"
#include "core/Template.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "math/Random.h"
#include "platform/Application.h"
#include "platform/Commit.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"

namespace hv {

// ---- sequences and delayed calls

struct CoroutineTask {
    // Dereference only while ownerLife->alive holds, since a task can outlast its behaviour.
    Behaviour* owner = nullptr;
    std::shared_ptr<detail::Life> ownerLife;
    // The innermost sequence is at the back and is the one resumed; those below it are waiting for
    // it to end.
    std::vector<Coroutine::Handle> stack;
    detail::WaitState wait;
    bool running = false;
    bool finished = false;

    // Inner frames go before the sequences awaiting them. Each handle was taken out of its
    // Coroutine object, so this stack is the sole owner and no frame is destroyed twice.
    void destroyFrames() {
        while (!stack.empty()) {
            stack.back().destroy();
            stack.pop_back();
        }
    }
    ~CoroutineTask() { destroyFrames(); }
    // Ends a task once: the finished flag keeps tasks_ from being lowered twice. It is a member of
    // CoroutineTask because Behaviour befriends this struct, and tasks_ is private.
    static void finish(CoroutineTask& t) {
        if (t.finished) return;
        t.finished = true;
        t.destroyFrames();
        if (t.ownerLife && t.ownerLife->alive) --t.owner->tasks_;
    }
};

// A pending delayed call. It stays in the list after cancelling until runTasks sweeps it, so a
// cancel made during the walk moves no entries.
struct InvokeCall {
    Behaviour* owner = nullptr;
    std::shared_ptr<detail::Life> ownerLife;
    std::string name;
    // Game time at which the call runs next.
    double due = 0;
    // Zero or below means the call runs once.
    float rate = -1;
    bool cancelled = false;
};

namespace {
Engine* gEngine = nullptr;
CoroutineTask* gCurrentTask = nullptr;
int gScreenW = 1280, gScreenH = 720;

// The epoch of steady_clock is arbitrary, so only differences between two results mean anything.
double steadyNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void finishTask(CoroutineTask& t) { CoroutineTask::finish(t); }

// Steps a sequence until it waits or ends.
void runTask(CoroutineTask& t) {
    t.running = true;
    while (!t.finished && !t.stack.empty()) {
        Coroutine::Handle h = t.stack.back();
        t.wait = {};
        // A step may start another sequence, which runs a nested runTask. Restoring the previous
        // task lets later waits in the outer step land on the outer task.
        CoroutineTask* prev = gCurrentTask;
        gCurrentTask = &t;
        h.resume();
        gCurrentTask = prev;
        if (t.finished) break;  // stopped during its own step
        if (h.done()) {
            // The exception is stored in the promise, inside the frame, so it must be copied out
            // before the frame is destroyed.
            std::exception_ptr err = h.promise().error;
            h.destroy();
            t.stack.pop_back();
            if (err) {
                std::string who = t.ownerLife->alive ? t.owner->name() : std::string("a destroyed object");
                try {
                    std::rethrow_exception(err);
                } catch (const std::exception& e) {
                    Log::error(str("sequence of ", who, " failed: ", e.what()));
                } catch (...) {
                    Log::error(str("sequence of ", who, " failed"));
                }
                // A failure ends the whole chain. The awaiting sequences are destroyed without
                // being resumed, so a try block around their co_await does not see the exception.
                t.destroyFrames();
            }
            continue;  // the awaiting sequence goes on at once
        }
        // The step awaited another sequence, which is now on top of the stack, so it starts
        // without losing a frame.
        if (t.wait.kind == detail::WaitKind::Child) continue;
        break;
    }
    t.running = false;
    if (t.stack.empty() || t.finished) {
        // A task stopped during its own step has finished set but still holds its frames and its
        // place in tasks_. Clearing the flag lets finish do that work instead of returning early.
        t.finished = false;
        finishTask(t);
    }
}
}  // namespace

CoroutineTask* detail::currentTask() { return gCurrentTask; }

void detail::setWait(WaitKind kind, double until, AsyncOp op) {
    CoroutineTask* t = gCurrentTask;
    // Outside runTask there is no task to hold the wait.
    if (!t) return;
    t->wait.kind = kind;
    t->wait.until = until;
    // Remembered so that runTasks does not resume the sequence in the frame where the wait began.
    t->wait.frame = Time::frameCount();
    t->wait.op = std::move(op);
}

// Moves the awaited frame onto the current task's stack. Clearing h_ hands over ownership;
// otherwise the Coroutine's destructor would destroy the frame a second time.
void Coroutine::await_suspend(std::coroutine_handle<>) {
    CoroutineTask* t = gCurrentTask;
    if (!t) return;
    t->stack.push_back(h_);
    h_ = {};
    t->wait.kind = detail::WaitKind::Child;
}

// Turns a duration into an absolute time: seconds(2) awaited at game time 5 gives until = 7. The
// other kinds leave it at 0 and do not use it.
void WaitAwaiter::await_suspend(std::coroutine_handle<>) const {
    double until = 0;
    if (kind == detail::WaitKind::Seconds) until = Time::timeAsDouble() + amount;
    if (kind == detail::WaitKind::RealSeconds) until = Time::realtimeSinceStartupAsDouble() + amount;
    detail::setWait(kind, until, op);
}

bool CoroutineHandle::running() const {
    auto t = task_.lock();
    return t && !t->finished;
}

// ---- Screen

int Screen::width() { return gScreenW; }
int Screen::height() { return gScreenH; }
// Zero and negative sizes become 1, so dividing by the width or height stays defined.
void Screen::setSize(int w, int h) {
    gScreenW = w > 0 ? w : 1;
    gScreenH = h > 0 ? h : 1;
}
float Screen::dpi() { return 96.0f; }

// ---- Engine

Engine* Engine::instance() { return gEngine; }

Engine::Engine(EngineConfig cfg) : config_(std::move(cfg)) {
    if (gEngine) Log::warning("a second engine replaces the running one");
    gEngine = this;
    // The time state is global, so a new engine resets it to begin again at frame 0.
    detail::timeState() = {};
    Random::seed(config_.seed);
    Application::resetQuit();
    if (!config_.dataDir.empty()) Application::setPersistentDataPath(config_.dataDir);
    if (!config_.resourceDir.empty()) Resources::setRoot(config_.resourceDir);
    Screen::setSize(config_.screenWidth, config_.screenHeight);
    LayerMask::resetToDefaults();
    projectSettings_ = std::make_unique<nlohmann::json>(nlohmann::json::object());
    if (auto text = Resources::loadText("project")) {
        const std::string file = Resources::path("project");
        try {
            *projectSettings_ = parseJsonText(*text, file);
            if (!projectSettings_->is_object()) throw DataError(str(file, ": expected an object"));
            if (auto it = projectSettings_->find("layers"); it != projectSettings_->end()) {
                if (!it->is_object()) throw DataError(str(file, ": layers: expected an object of layer names by number"));
                for (auto& [k, v] : it->items()) {
                    int layer = -1;
                    // Accepts one or two digits only, which also keeps stoi from failing. "7"
                    // gives 7, "32" parses but is out of range, and "123" or "x" leaves layer at
                    // -1; the last three are all rejected below.
                    if (k.size() <= 2 && !k.empty() && std::isdigit(static_cast<unsigned char>(k[0])) &&
                        (k.size() == 1 || std::isdigit(static_cast<unsigned char>(k[1]))))
                        layer = std::stoi(k);
                    if (layer < 0 || layer > 31 || !v.is_string())
                        throw DataError(str(file, ": layers.", k, ": expected a layer number 0..31 naming a text"));
                    LayerMask::define(layer, v.get<std::string>());
                }
            }
        } catch (const DataError& e) {
            *projectSettings_ = nlohmann::json::object();
            // A malformed settings file does not stop start-up: the engine goes on with an empty
            // settings object.
            Log::error(e.what());
        }
    }
    // Taken last, so real time does not include reading the settings.
    realStart_ = lastRealClock_ = steadyNow();
}

Engine::~Engine() {
    // Objects first (they unregister from modules), then modules.
    std::vector<Transform*> roots = roots_;
    // Walks a copy, because each destroyed tree removes its root from roots_.
    for (Transform* r : roots) destroyObjectTree(&r->gameObject());
    tasks_.clear();
    invokes_.clear();
    Templates::clearCache();
    modules_.clear();
    // Cleared last, so callbacks during the teardown still find the engine. If another engine has
    // taken over, its pointer is left alone.
    if (gEngine == this) gEngine = nullptr;
}

const nlohmann::json& Engine::projectSettings() const { return *projectSettings_; }

// Modules with a lower order run first in each phase; the stable sort keeps equal ones in the
// order they were added.
void Engine::addModule(std::unique_ptr<EngineModule> m) {
    modules_.push_back(std::move(m));
    std::stable_sort(modules_.begin(), modules_.end(), [](auto& a, auto& b) { return a->order < b->order; });
}

template <class F>
void Engine::forEachModule(F&& f) {
    for (size_t i = 0; i < modules_.size(); ++i) f(*modules_[i]);
}

void Engine::setFrameTime(double s) {
    if (s > 0) config_.frameTime = s;
}

// Moves real time alone: game time, deltaTime and the fixed-step accumulator stay put. Has no
// effect with a real clock, where advanceTime works realtime out afresh.
void Engine::advanceRealTime(double s) {
    if (config_.virtualClock && s > 0) detail::timeState().realtime += s;
}

size_t Engine::objectCount() const { return objects_.size(); }
size_t Engine::liveBehaviourCount() const {
    // Behaviours removed since the last compaction leave null slots, which must not be counted.
    return static_cast<size_t>(std::count_if(live_.begin(), live_.end(), [](Behaviour* b) { return b != nullptr; }));
}
size_t Engine::runningTaskCount() const {
    return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->finished; }));
}

// ---- frame

void Engine::advanceTime() {
    detail::TimeState& ts = detail::timeState();
    double unscaled;
    if (config_.virtualClock) {
        unscaled = config_.frameTime;
        ts.realtime += unscaled;
    } else {
        double now = steadyNow();
        // The first frame has no previous frame to measure from, and the gap since construction
        // would include loading, so it counts as 1/60 s.
        unscaled = ts.frameCount == 0 ? 1.0 / 60.0 : now - lastRealClock_;
        lastRealClock_ = now;
        ts.realtime = now - realStart_;
    }
    ts.frameCount += 1;
    ts.unscaledDeltaTime = static_cast<float>(unscaled);
    ts.unscaledTime += unscaled;
    // The cap applies before the scale. With maximumDeltaTime 0.25 and timeScale 0.5, a 1 s stall
    // gives deltaTime 0.125, while unscaledTime still moves by 1.
    ts.deltaTime = static_cast<float>(std::min<double>(unscaled, ts.maximumDeltaTime) * ts.timeScale);
    ts.time += ts.deltaTime;
    accumulator_ += ts.deltaTime;
}

void Engine::step() {
    // Compaction changes slot numbers, so it happens here and at the end of the step, outside the
    // loops over live_. This one covers removals made between steps.
    if (liveHoles_) compactLive();
    advanceTime();
    forEachModule([](EngineModule& m) { m.beginFrame(); });
    runFixedSteps();
    runStarts();
    runUpdates();
    runTasks(false);
    runLateUpdates();
    forEachModule([](EngineModule& m) { m.afterLateUpdate(); });
    forEachModule([](EngineModule& m) { m.render(); });
    runTasks(true);
    forEachModule([](EngineModule& m) { m.endFrame(); });
    // Destroys wait until here so that objects stay valid for the rest of the frame in which they
    // were requested. The scene switch follows, when no callback loop is running.
    runDestroys();
    runSceneSwitch();
    if (liveHoles_) compactLive();
}

void Engine::stepFrames(int n) {
    for (int i = 0; i < n && !Application::quitRequested(); ++i) step();
}

void Engine::stepSeconds(double s) {
    // Whole frames; the remainder carries over to the next call so short calls do not drift.
    stepCarry_ += s;
    // With a frame time of 0.02, a call for 0.05 s runs 2 frames and carries 0.01; the next call
    // for 0.05 s then runs 3. The small addition keeps a quotient such as 2.9999999 from losing a
    // frame.
    int frames = static_cast<int>(std::floor(stepCarry_ / config_.frameTime + 1e-6));
    stepCarry_ -= frames * config_.frameTime;
    stepFrames(frames);
}

// A negative maxFrames runs until quit is requested. The result is the application's exit code,
// which is 2 or 3 after a failed start or scene load.
int Engine::run(int maxFrames) {
    for (int i = 0; (maxFrames < 0 || i < maxFrames) && !Application::quitRequested(); ++i) {
        double frameStart = steadyNow();
        step();
        // A real clock is capped at the target frame rate (60 when none is set); a virtual clock
        // runs as fast as the frames go.
        int fps = Application::targetFrameRate();
        if (fps <= 0) fps = 60;
        if (!config_.virtualClock) {
            double wait = 1.0 / fps - (steadyNow() - frameStart);
            if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    }
    return Application::exitCode();
}

// Runs as many fixed steps as the accumulated game time allows and keeps the remainder for the
// next frame. A frame may therefore run none or several.
void Engine::runFixedSteps() {
    detail::TimeState& ts = detail::timeState();
    double dt = ts.fixedDeltaTime;
    // Limits the catch-up in one frame: a maximumDeltaTime of 0.25 with steps of 0.0625 allows 4.
    int maxSteps = std::max(1, static_cast<int>(std::ceil(ts.maximumDeltaTime / dt)));
    int steps = 0;
    while (accumulator_ + 1e-7 >= dt && steps < maxSteps) {
        accumulator_ -= dt;
        ++steps;
        ts.inFixed = true;
        ts.fixedTime += dt;
        // The size is read once, so behaviours that go live during the loop wait for the next
        // pass. Removed ones become null and the list does not shrink, which keeps the index
        // valid.
        for (size_t i = 0, n = live_.size(); i < n; ++i) {
            Behaviour* b = live_[i];
            // Starts run after the fixed steps, so the first fixedUpdate comes in a later frame
            // than start.
            if (b && b->started_) b->fixedUpdate();
        }
        // Modules step after all fixedUpdate calls and so see the changes those made.
        forEachModule([dt](EngineModule& m) { m.fixedStep(static_cast<float>(dt)); });
        ts.inFixed = false;
    }
    // Possible when timeScale is above 1. With the numbers above and a scale of 2, 0.5 s come in,
    // 4 steps use 0.25, and the remaining 0.25 is dropped.
    if (steps == maxSteps && accumulator_ >= dt) accumulator_ = 0;  // too far behind: drop the rest
}

void Engine::runStarts() {
    // The size is read again on each turn, so a behaviour that goes live during another's start
    // gets its own start in the same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i];
        if (!b) continue;
        // Cleared even if start is skipped below, so a behaviour disabled before its turn is
        // queued again the next time it goes live.
        b->startQueued_ = false;
        if (b->live_ && !b->started_) {
            // Set before the call, so start does not run twice if it disables and enables its own
            // behaviour.
            b->started_ = true;
            b->start();
        }
    }
    startQueue_.clear();
}

void Engine::runUpdates() {
    for (size_t i = 0, n = live_.size(); i < n; ++i) {
        Behaviour* b = live_[i];
        if (b && b->started_) b->update();
    }
}

void Engine::runLateUpdates() {
    for (size_t i = 0, n = live_.size(); i < n; ++i) {
        Behaviour* b = live_[i];
        if (b && b->started_) b->lateUpdate();
    }
}

// Resumes the sequences that are due. The early pass handles timed waits and delayed calls; the
// pass after rendering handles only endOfFrame waits. Tasks added meanwhile lie beyond n, and
// their first step has already run in startTask.
void Engine::runTasks(bool endOfFrame) {
    const int frame = Time::frameCount();
    const double now = Time::timeAsDouble();
    const double real = Time::realtimeSinceStartupAsDouble();
    for (size_t i = 0, n = tasks_.size(); i < n; ++i) {
        CoroutineTask& t = *tasks_[i];
        if (t.finished || t.running) continue;
        if (!t.ownerLife->alive) {
            finishTask(t);
            continue;
        }
        const detail::WaitState& w = t.wait;
        bool due = false;
        if (endOfFrame) {
            // No frame check here: a sequence that began this wait during update resumes in the
            // same frame. If it waits for endOfFrame again, the loop has passed it, so it resumes
            // in the next one.
            due = w.kind == detail::WaitKind::EndOfFrame;
        } else if (w.frame < frame) {
            switch (w.kind) {
                case detail::WaitKind::NextFrame: due = true; break;
                case detail::WaitKind::Seconds: due = now >= w.until - 1e-9; break;
                case detail::WaitKind::RealSeconds: due = real >= w.until - 1e-9; break;
                case detail::WaitKind::Async: due = !w.op || w.op->isDone(); break;
                default: break;
            }
        }
        if (due) runTask(t);
    }
    if (!endOfFrame) {
        for (size_t i = 0, n = invokes_.size(); i < n; ++i) {
            InvokeCall& c = *invokes_[i];
            if (c.cancelled) continue;
            if (!c.ownerLife->alive) {
                // The owner's count went away with the owner, so only the flag is set.
                c.cancelled = true;
                continue;
            }
            if (now + 1e-9 < c.due) continue;
            // Added to the old due time, not to now, so the rhythm does not drift. A call runs at
            // most once per pass: with a rate of 0.1 and frames of 0.25 s it falls behind and
            // keeps firing every frame.
            if (c.rate > 0) c.due += c.rate;
            else {
                // Retired before it runs, so isInvoking is already false inside the call, and the
                // call can schedule itself again under the same name.
                c.cancelled = true;
                --c.owner->tasks_;
            }
            // Copy: the call may register or cancel invokes (and grow the list).
            if (const std::function<void()>* fn = c.owner->findInvokable(c.name)) {
                std::function<void()> call = *fn;
                call();
            }
        }
        std::erase_if(invokes_, [](auto& c) { return c->cancelled; });
    }
    std::erase_if(tasks_, [](auto& t) { return t->finished; });
}

void Engine::runDestroys() {
    const double now = Time::timeAsDouble();
    // Destroys requested while destroying (in onDestroy) run in the same pass.
    for (size_t i = 0; i < destroys_.size(); ++i) {
        // Entries with a delay stay until their time; the others were requested during this frame.
        if (destroys_[i].due > now + 1e-9) continue;
        Object* o = destroys_[i].obj.get();
        // Emptied before destroying, which marks the entry for the sweep below. The entry is not
        // touched after destroyNow, which may grow the list.
        destroys_[i].obj = nullptr;
        if (o) destroyNow(o);
    }
    std::erase_if(destroys_, [](const PendingDestroy& d) { return !d.obj; });
}

// Closes the gaps but keeps the order, and so the order of updates. [A, null, B] becomes [A, B],
// and B's slot changes from 2 to 1.
void Engine::compactLive() {
    size_t w = 0;
    for (size_t r = 0; r < live_.size(); ++r) {
        if (!live_[r]) continue;
        live_[r]->updateSlot_ = static_cast<int>(w);
        live_[w++] = live_[r];
    }
    live_.resize(w);
    liveHoles_ = false;
}

// ---- objects

void Engine::registerObject(GameObject* go, bool asRoot) {
    // Takes ownership of go. worldIndex_ must match its position in objects_, because freeObject
    // finds it that way.
    go->worldIndex_ = objects_.size();
    objects_.emplace_back(go);
    go->scene_ = sceneHandle_;
    if (asRoot) roots_.push_back(&go->transform());
}

// Lists the tree depth first, parents before children. A child switched off itself is skipped with
// everything below it.
void Engine::markActive(GameObject* go, std::vector<GameObject*>& out) {
    go->activeInHierarchy_ = true;
    out.push_back(go);
    for (Transform* k : go->transform_->children_) {
        GameObject& c = k->gameObject();
        if (c.activeSelf_ && !c.activeInHierarchy_ && !c.destroying_) markActive(&c, out);
    }
}

void Engine::activateTree(GameObject* go) {
    // Activation needs the object's own switch on and an active parent, or no parent. Otherwise
    // the call does nothing, and the activation of the parent picks the object up later.
    if (go->prototype_ || go->destroying_ || go->activeInHierarchy_ || !go->activeSelf_) return;
    Transform* p = go->transform_->parent_;
    if (p && !p->gameObject().activeInHierarchy_) return;
    // The whole newly active tree is active before any awake runs, so a parent's awake finds
    // its children's components. Callbacks may activate other trees: one scratch list per depth.
    if (activationDepth_ >= activationScratch_.size()) activationScratch_.emplace_back();
    std::vector<GameObject*>& tree = activationScratch_[activationDepth_++];
    tree.clear();
    markActive(go, tree);
    for (size_t t = 0; t < tree.size(); ++t) {
        GameObject* g = tree[t];
        // The object's state is checked on each turn, because a callback may deactivate it; its
        // remaining components then wait for the next activation.
        for (size_t i = 0; i < g->components_.size() && g->activeInHierarchy_; ++i) {
            Component* c = g->components_[i].get();
            if (c->destroying_) continue;
            if (!c->awoken_) {
                // Set before the callback, so activation from inside awake cannot call it again.
                // Disabled components are awoken too; only onLive depends on enabled_.
                c->awoken_ = true;
                c->onAwake();
            }
            if (g->activeInHierarchy_ && c->enabled_ && !c->live_ && !c->destroying_) {
                c->live_ = true;
                // Each component gets onAwake and onLive before the next one is visited, so
                // onEnable must not rely on later components having awoken.
                c->onLive();
            }
        }
    }
    tree.clear();
    --activationDepth_;
}

void Engine::deactivateTree(GameObject* go) {
    // An inactive object has no active descendants, so the whole branch can be skipped.
    if (!go->activeInHierarchy_) return;
    go->activeInHierarchy_ = false;
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->live_) {
            // Cleared before the callback, so a nested deactivation does not report it twice.
            c->live_ = false;
            c->onUnlive();
        }
    }
    // Reaches disabled components as well, because their sequences and delayed calls may still be
    // pending.
    for (size_t i = 0; i < go->components_.size(); ++i) go->components_[i]->onObjectDeactivated();
    const auto& kids = go->transform_->children_;
    for (size_t i = 0; i < kids.size(); ++i) deactivateTree(&kids[i]->gameObject());
}

// Called once parent_ holds the new value. Updates the list of roots, then brings the active state
// in line with the new parent.
void Engine::onParentChanged(Transform* t, Transform* oldParent) {
    GameObject& g = t->gameObject();
    if (!oldParent && t->parent_) {
        auto it = std::find(roots_.begin(), roots_.end(), t);
        if (it != roots_.end()) roots_.erase(it);
    } else if (oldParent && !t->parent_) {
        roots_.push_back(t);
        // An object that becomes a root joins the current scene, even if it was under a persistent
        // object before.
        g.scene_ = sceneHandle_;
    }
    bool shouldBeActive = g.activeSelf_ && (!t->parent_ || t->parent_->gameObject().activeInHierarchy_);
    if (shouldBeActive && !g.activeInHierarchy_) activateTree(&g);
    else if (!shouldBeActive && g.activeInHierarchy_) deactivateTree(&g);
}

// Catches a component up when its object is already active. On an inactive object it gets only
// onAttached; activateTree does the rest later.
void Engine::componentAttached(Component* c) {
    c->onAttached();
    GameObject& g = *c->gameObject_;
    if (!g.activeInHierarchy_ || g.destroying_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->onAwake();
    }
    if (g.activeInHierarchy_ && c->enabled_ && !c->live_ && !c->destroying_) {
        c->live_ = true;
        c->onLive();
    }
}

void Engine::componentEnabledChanged(Component* c) {
    GameObject& g = *c->gameObject_;
    // On an inactive object the change is only stored in enabled_, which activateTree reads later.
    if (g.prototype_ || g.destroying_ || c->destroying_ || !g.activeInHierarchy_) return;
    if (c->enabled_ && !c->live_) {
        if (!c->awoken_) {
            c->awoken_ = true;
            c->onAwake();
        }
        c->live_ = true;
        c->onLive();
    } else if (!c->enabled_ && c->live_) {
        c->live_ = false;
        c->onUnlive();
    }
}

void Engine::requestDestroy(Object* obj, float delay) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->prototype_) return;
        // Marked at once although the object is freed at the end of the frame: from now on it
        // cannot be activated or start sequences. A delayed destroy leaves it fully usable until
        // it is due.
        if (delay <= 0) go->destroying_ = true;
    }
    destroys_.push_back({Ref<Object>(obj), Time::timeAsDouble() + std::max(0.0f, delay)});
}

void Engine::destroyNow(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (!go->prototype_) destroyObjectTree(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::error(str("cannot destroy the Transform of ", c->name(), "; destroy the object instead"));
            return;
        }
        destroyComponent(c);
    }
}

// Order matters: onUnlive comes before onRemoved, so a behaviour gets onDisable before onDestroy,
// and the memory is released last.
void Engine::destroyComponent(Component* c) {
    GameObject& g = *c->gameObject_;
    if (c->destroying_) return;
    if (c->live_) {
        c->live_ = false;
        c->onUnlive();
    }
    c->destroying_ = true;
    c->onRemoved();
    auto& list = g.components_;
    // Searched for only now, because the callbacks may have changed the component list.
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
    g.transform_->markTreeChanged();
}

void Engine::destroyObjectTree(GameObject* go) {
    if (go->destroying_ && !go->activeInHierarchy_ && go->components_.empty()) return;
    // Deactivating first delivers onDisable throughout the tree before any onDestroy.
    deactivateTree(go);
    // Collect the subtree, parents before children.
    std::vector<GameObject*> tree{go};
    for (size_t i = 0; i < tree.size(); ++i)
        for (Transform* k : tree[i]->transform_->children_) tree.push_back(&k->gameObject());
    // onRemoved runs for the whole tree before anything is freed, so an onDestroy can still reach
    // its parents and children.
    for (GameObject* g : tree) {
        g->destroying_ = true;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->destroying_) continue;
            c->destroying_ = true;
            c->onRemoved();
        }
    }
    Transform* t = go->transform_;
    if (t->parent_) {
        auto& sib = t->parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), t));
        t->parent_->markTreeChanged();
        t->parent_ = nullptr;
    } else {
        auto it = std::find(roots_.begin(), roots_.end(), t);
        if (it != roots_.end()) roots_.erase(it);
    }
    // In reverse order, so children are freed before their parents.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) freeObject(*it);
}

void Engine::freeObject(GameObject* go) {
    size_t idx = go->worldIndex_;
    if (idx >= objects_.size() || objects_[idx].get() != go) return;
    std::unique_ptr<GameObject> dead = std::move(objects_[idx]);
    // Fills the gap with the last object instead of shifting the rest: freeing index 1 of 4 moves
    // the object at 3 to 1. The order of objects_ therefore carries no meaning.
    if (idx != objects_.size() - 1) {
        objects_[idx] = std::move(objects_.back());
        objects_[idx]->worldIndex_ = idx;
    }
    objects_.pop_back();
    // The object is destroyed only after the table is consistent again, since its destructors may
    // call back into the engine.
    dead.reset();
}

void Engine::makePersistent(GameObject* go) {
    if (go->transform_->parent_) {
        Log::warning(str("dontDestroyOnLoad only works on root objects: ", go->name()));
        return;
    }
    // -1 is the mark that switchScene leaves alone. Scene handles are compared on roots only, so
    // children stay with their root.
    go->scene_ = -1;
}

void Engine::addLive(Behaviour* b) {
    b->updateSlot_ = static_cast<int>(live_.size());
    live_.push_back(b);
    // Queues start once in a behaviour's life: not when it has started already, nor while it is
    // still waiting in the queue.
    if (!b->started_ && !b->startQueued_) {
        b->startQueued_ = true;
        startQueue_.push_back(b);
    }
}

void Engine::removeLive(Behaviour* b) {
    // The slot must still hold this behaviour; a second removal finds -1 and changes nothing.
    if (b->updateSlot_ >= 0 && static_cast<size_t>(b->updateSlot_) < live_.size() && live_[b->updateSlot_] == b) {
        live_[b->updateSlot_] = nullptr;
        liveHoles_ = true;
    }
    b->updateSlot_ = -1;
}

void Engine::forgetStart(Behaviour* b) {
    // The entry is nulled, not erased, because runStarts may be walking the queue.
    for (Behaviour*& q : startQueue_)
        if (q == b) q = nullptr;
    b->startQueued_ = false;
}

// ---- sequences

CoroutineHandle Engine::startTask(Behaviour* owner, Coroutine c) {
    Coroutine::Handle h = c.release();
    if (!h) return {};
    auto t = std::make_shared<CoroutineTask>();
    t->owner = owner;
    t->ownerLife = owner->life();
    t->stack.push_back(h);
    // Counted and listed before the first step, because stopTasks gives up at a count of zero. A
    // sequence that stops all sequences of its owner in that step would otherwise miss itself.
    ++owner->tasks_;
    tasks_.push_back(t);
    runTask(*t);
    return CoroutineHandle(t);
}

void Engine::stopTasks(Behaviour* owner) {
    if (owner->tasks_ <= 0) return;
    for (auto& t : tasks_)
        if (t->owner == owner && !t->finished) {
            // The frame of a running coroutine must not be destroyed, so runTask cleans up after
            // the step returns.
            if (t->running) t->finished = true;  // ends when its current step returns
            else finishTask(*t);
        }
}

void Engine::stopTask(const CoroutineHandle& h) {
    auto t = h.task_.lock();
    if (!t || t->finished) return;
    if (t->running) t->finished = true;
    else finishTask(*t);
}

void Engine::addInvoke(Behaviour* owner, const std::string& name, float delay, float rate) {
    auto c = std::make_unique<InvokeCall>();
    c->owner = owner;
    c->ownerLife = owner->life();
    c->name = name;
    // A negative delay counts as zero. Scheduled from update, such a call still runs in the same
    // frame, because runTasks comes after the updates.
    c->due = Time::timeAsDouble() + std::max(0.0f, delay);
    c->rate = rate;
    ++owner->tasks_;
    invokes_.push_back(std::move(c));
}

void Engine::cancelInvokes(Behaviour* owner, const std::string* name) {
    for (auto& c : invokes_)
        if (!c->cancelled && c->owner == owner && (!name || c->name == *name)) {
            c->cancelled = true;
            --owner->tasks_;
        }
}

bool Engine::isInvoking(const Behaviour* owner, const std::string* name) const {
    for (auto& c : invokes_)
        if (!c->cancelled && c->owner == owner && (!name || c->name == *name)) return true;
    return false;
}

// ---- application events

void Engine::sendApplicationPause(bool paused) {
    // Unlike the updates, this also reaches live behaviours whose start has not run yet.
    for (size_t i = 0, n = live_.size(); i < n; ++i)
        if (Behaviour* b = live_[i]) b->onApplicationPause(paused);
}
void Engine::sendApplicationFocus(bool focused) {
    Application::setFocused(focused);
    for (size_t i = 0, n = live_.size(); i < n; ++i)
        if (Behaviour* b = live_[i]) b->onApplicationFocus(focused);
}
void Engine::sendApplicationQuit() {
    for (size_t i = 0, n = live_.size(); i < n; ++i)
        if (Behaviour* b = live_[i]) b->onApplicationQuit();
    // Comes after the callbacks, so changes they make are included.
    Commit::flush();  // the last chance for changes that could not be stored
}

// ---- scenes

void Engine::requestSceneSwitch(const std::string& name, AsyncOp op) {
    pendingScene_ = name;
    pendingSceneOp_ = std::move(op);
    // With an operation, the first runSceneSwitch lowers 2 to 1 and reports 0.9, and the second
    // reaches 0 and switches. Without one, the switch comes at the end of the current step.
    pendingSceneFrames_ = pendingSceneOp_ ? 2 : 0;
    if (pendingSceneOp_) pendingSceneOp_->setProgress(0.1f);
}

void Engine::runSceneSwitch() {
    if (pendingScene_.empty()) return;
    if (pendingSceneOp_ && --pendingSceneFrames_ > 0) {
        pendingSceneOp_->setProgress(0.9f);
        return;
    }
    // The request is taken out first, because an awake in the new scene may request another
    // switch, which must survive until the next step.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    AsyncOp op = std::move(pendingSceneOp_);
    pendingSceneOp_ = nullptr;
    if (!switchScene(name)) {
        Application::quit(3);
        return;
    }
    if (op) op->finish();
}

bool Engine::loadSceneNow(const std::string& name) {
    if (!switchScene(name)) {
        Application::quit(3);
        return false;
    }
    return true;
}

// All modules check their resources before any scene is loaded. Exit code 2 stands for missing
// resources, 3 for a scene that cannot be found or loaded.
bool Engine::boot(int buildIndex) {
    for (auto& m : modules_) {
        std::string error;
        if (!m->checkResources(error)) {
            Log::error(str("start-up stopped: ", error));
            Application::quit(2);
            return false;
        }
    }
    std::string name = SceneManager::sceneNameByBuildIndex(buildIndex);
    if (name.empty()) {
        Log::error(str(Resources::root(), "/scenes/build.json: no scene with build index ", buildIndex));
        Application::quit(3);
        return false;
    }
    return loadSceneNow(name);
}

// Replaces the current scene at once. Modules hear of it before the old objects go, after the new
// ones exist but are inactive, and again once those have awoken.
bool Engine::switchScene(const std::string& name) {
    std::string error;
    // Parsed before anything is torn down, so a scene that cannot be read leaves the current one
    // whole.
    std::unique_ptr<ParsedScene> parsed = parseScene(name, &error);
    if (!parsed) {
        Log::error(error);
        return false;
    }
    SceneInfo old{sceneName_, sceneBuildIndex_, sceneHandle_, "", nullptr};
    if (!sceneName_.empty()) forEachModule([&](EngineModule& m) { m.sceneUnloading(old); });
    std::vector<Transform*> roots = roots_;
    for (Transform* r : roots)
        if (r->gameObject().scene_ != -1) destroyObjectTree(&r->gameObject());
    // Raised before instantiating, because registerObject stamps new objects with the current
    // handle.
    ++sceneHandle_;
    sceneName_ = name;
    sceneBuildIndex_ = SceneManager::buildIndexOf(name);
    SceneInfo info{name, sceneBuildIndex_, sceneHandle_, parsed->file, &parsed->document};
    std::vector<GameObject*> created = instantiateScene(*parsed);
    forEachModule([&](EngineModule& m) { m.sceneCreated(info, created); });
    // Activated only when the whole scene exists, so an awake can find objects created after its
    // own.
    for (GameObject* g : created) activateTree(g);
    forEachModule([&](EngineModule& m) { m.sceneLoaded(info); });
    return true;
}

// ---- SceneManager

bool SceneManager::loadScene(const std::string& name) {
    Engine* e = Engine::instance();
    if (!e) return false;
    if (!sceneExists(name)) {
        Log::error(str("scene ", name, " is not in ", Resources::root(), "/scenes"));
        return false;
    }
    e->requestSceneSwitch(name, nullptr);
    return true;
}

bool SceneManager::loadScene(int buildIndex) {
    std::string name = sceneNameByBuildIndex(buildIndex);
    if (name.empty()) {
        Log::error(str("no scene with build index ", buildIndex));
        return false;
    }
    return loadScene(name);
}

AsyncOp SceneManager::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    Engine* e = Engine::instance();
    if (!e || !sceneExists(name)) {
        Log::error(str("scene ", name, " is not in ", Resources::root(), "/scenes"));
        return op;  // never completes
    }
    e->requestSceneSwitch(name, op);
    return op;
}

AsyncOp SceneManager::loadSceneAsync(int buildIndex) {
    std::string name = sceneNameByBuildIndex(buildIndex);
    if (name.empty()) {
        Log::error(str("no scene with build index ", buildIndex));
        // An operation that stays unfinished, so the caller still gets a valid pointer to query.
        return std::make_shared<AsyncOperation>();
    }
    return loadSceneAsync(name);
}

const std::string& SceneManager::activeSceneName() {
    // The function returns a reference, so the empty name must outlive the call.
    static const std::string none;
    return Engine::instance() ? Engine::instance()->activeSceneName() : none;
}

int SceneManager::activeSceneBuildIndex() {
    return Engine::instance() ? Engine::instance()->activeSceneBuildIndex() : -1;
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(buildList().size()); }

std::string SceneManager::sceneNameByBuildIndex(int index) {
    const auto& list = buildList();
    // An index out of range gives an empty name, which callers treat as not found.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : std::string();
}

// Gives -1 for a scene that is not in the build list.
int SceneManager::buildIndexOf(const std::string& name) {
    const auto& list = buildList();
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

}  // namespace hv
