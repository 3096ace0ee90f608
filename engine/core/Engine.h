// The engine: owns every object and drives the frame.
//
// The frame, in order: input; fixed steps of fixedDeltaTime (fixedUpdate, physics step, contact
// callbacks); start for new behaviours; update; timed sequences and delayed calls that are due;
// lateUpdate; visibility; render; end-of-frame sequences; deferred destroys; a pending scene switch.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Scene.h"

namespace hv {

struct ObjectBuilder;

struct EngineConfig {
    bool virtualClock = true;      // headless: fixed frame time, real time advancing with it
    double frameTime = 1.0 / 60.0;  // virtual clock step in seconds
    std::uint64_t seed = 1;
    std::string dataDir;      // empty: Application's default
    std::string resourceDir;  // empty: Resources' default
    int screenWidth = 1280;
    int screenHeight = 720;
};

// Engine services (physics, rendering, input, audio, UI) plug into the frame here.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void beginFrame() {}            // input
    virtual void fixedStep(float dt) {}     // after fixedUpdate callbacks
    virtual void afterLateUpdate() {}       // visibility, layout, audio
    virtual void render() {}
    virtual void endFrame() {}              // after end-of-frame sequences
    // The new scene's objects exist (fields loaded) but are not awake yet: bake from them here.
    virtual void sceneCreated(const SceneInfo& scene, const std::vector<GameObject*>& roots) {}
    virtual void sceneLoaded(const SceneInfo& scene) {}  // after awake and onEnable
    virtual void sceneUnloading(const SceneInfo& scene) {}
    // Before the first scene loads: false, with a message naming the file, stops the start.
    virtual bool checkResources(std::string& error) { return true; }
    int order = 0;  // modules run in ascending order within a phase
};

struct CoroutineTask;
struct InvokeCall;

class Engine {
public:
    explicit Engine(EngineConfig cfg = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine; nullptr when none exists.
    static Engine* instance();

    void addModule(std::unique_ptr<EngineModule> m);
    template <class M>
    M* module() const {
        for (auto& m : modules_)
            if (auto* p = dynamic_cast<M*>(m.get())) return p;
        return nullptr;
    }

    // Loads the scene of this build index at once. False (with an error logged) on failure.
    bool boot(int buildIndex = 0);
    bool loadSceneNow(const std::string& name);
    void step();
    void stepFrames(int n);
    void stepSeconds(double s);
    // Runs until Application::quit or maxFrames (<0: no limit); returns the exit code. With a real
    // clock each frame is held to Application::targetFrameRate (60 when none is set).
    int run(int maxFrames = -1);

    void setFrameTime(double seconds);
    double frameTime() const { return config_.frameTime; }
    // Virtual clock only: real time passes without a frame (a stall, a pause of the app).
    void advanceRealTime(double seconds);
    const EngineConfig& config() const { return config_; }
    const nlohmann::json& projectSettings() const;

    void sendApplicationPause(bool paused);
    void sendApplicationFocus(bool focused);
    void sendApplicationQuit();

    // Counts for tests and benchmarks.
    size_t objectCount() const;
    size_t liveBehaviourCount() const;
    size_t runningTaskCount() const;

    // Object model internals (used by GameObject, Component, Behaviour, templates, scenes).
    void registerObject(GameObject* go, bool asRoot);
    void activateTree(GameObject* go);         // awake + onEnable down the newly active tree
    void deactivateTree(GameObject* go);
    void onParentChanged(Transform* t, Transform* oldParent);
    void componentAttached(Component* c);
    void componentEnabledChanged(Component* c);
    void requestDestroy(Object* obj, float delay);
    void destroyNow(Object* obj);
    void makePersistent(GameObject* go);
    const std::vector<Transform*>& roots() const { return roots_; }
    void addLive(Behaviour* b);
    void removeLive(Behaviour* b);
    void forgetStart(Behaviour* b);
    CoroutineHandle startTask(Behaviour* owner, Coroutine c);
    void stopTasks(Behaviour* owner);
    void stopTask(const CoroutineHandle& h);
    void addInvoke(Behaviour* owner, const std::string& name, float delay, float rate);
    void cancelInvokes(Behaviour* owner, const std::string* name);
    bool isInvoking(const Behaviour* owner, const std::string* name) const;
    int activeSceneHandle() const { return sceneHandle_; }
    void requestSceneSwitch(const std::string& name, AsyncOp op);
    const std::string& activeSceneName() const { return sceneName_; }
    int activeSceneBuildIndex() const { return sceneBuildIndex_; }

private:
    friend struct ObjectBuilder;
    void advanceTime();
    void runFixedSteps();
    void runStarts();
    void runUpdates();
    void runTasks(bool endOfFrame);
    void runLateUpdates();
    void runDestroys();
    void runSceneSwitch();
    void compactLive();
    void markActive(GameObject* go, std::vector<GameObject*>& out);
    void destroyObjectTree(GameObject* go);
    void destroyComponent(Component* c);
    void freeObject(GameObject* go);
    bool switchScene(const std::string& name);
    template <class F>
    void forEachModule(F&& f);

    EngineConfig config_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    // The behaviours that get frame calls, in the order they went live. The code a walk calls may
    // enable, disable, create or destroy behaviours, so the walks go by index up to the size
    // they started with: a push_back may move the storage but no index, a removal leaves a
    // null hole (compactLive closes the holes only between frames), and a behaviour added
    // during a walk lies past its end and is first called in the next one.
    std::vector<Behaviour*> live_;
    bool liveHoles_ = false;
    std::vector<Behaviour*> startQueue_;
    struct PendingDestroy {
        Ref<Object> obj;
        double due;
    };
    std::vector<PendingDestroy> destroys_;
    std::vector<std::shared_ptr<CoroutineTask>> tasks_;
    std::vector<std::unique_ptr<InvokeCall>> invokes_;
    std::unique_ptr<nlohmann::json> projectSettings_;
    double accumulator_ = 0;
    double lastRealClock_ = 0;
    double realStart_ = 0;
    int sceneHandle_ = 1;
    std::string sceneName_;
    int sceneBuildIndex_ = -1;
    std::string pendingScene_;
    AsyncOp pendingSceneOp_;
    int pendingSceneFrames_ = 0;
    double stepCarry_ = 0;
    std::deque<std::vector<GameObject*>> activationScratch_;  // stable under growth
    size_t activationDepth_ = 0;
};

}  // namespace hv
