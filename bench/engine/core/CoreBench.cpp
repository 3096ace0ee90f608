// Core engine costs: a frame of many behaviours, instantiating a template, a preference write.
#include <benchmark/benchmark.h>

#include "core/Engine.h"
#include "core/Fields.h"
#include "core/Registry.h"
#include "core/Template.h"
#include "harness/Harness.h"
#include "platform/PlayerPrefs.h"

using namespace hv;

namespace {
// A deliberately cheap behaviour: update does one multiply and add, so a frame of many of them
// mostly measures the engine's cost of calling them.
class Spinner : public Behaviour {
public:
    float angle = 0, speed = 90;
    // In the template benchmark this points at the parent node, so cloning has references between
    // objects to deal with as well as plain values.
    Ref<Transform> pivot;
    void update() override { angle += speed * Time::deltaTime(); }
    void fields(Fields& f) override {
        f("speed", speed);
        f("pivot", pivot);
    }
};
HV_REGISTER_COMPONENT(Spinner);
}  // namespace

static void FrameWith10000Behaviours(benchmark::State& state) {
    testing::Harness h;
    for (int i = 0; i < 10000; ++i) GameObject::create("b")->addComponent<Spinner>();
    // Steps two frames untimed, so first-frame work for the new behaviours stays out of the
    // figure.
    h.stepFrames(2);
    for (auto _ : state) h.engine().step();
}
BENCHMARK(FrameWith10000Behaviours)->Unit(benchmark::kMicrosecond);

static void Instantiate50NodeTemplate(benchmark::State& state) {
    testing::Harness h;
    // A 50-node tree: root, 7 branches of 7 leaves, each with a behaviour pointing at its parent.
    GameObject* root = GameObject::create("root");
    root->addComponent<Spinner>();
    for (int b = 0; b < 7; ++b) {
        GameObject* branch = GameObject::create("branch");
        branch->transform().setParent(&root->transform());
        branch->addComponent<Spinner>()->pivot = &root->transform();
        // Six leaves under each branch give 1 + 7 + 7 * 6 = 50 nodes.
        for (int l = 0; l < 6; ++l) {
            GameObject* leaf = GameObject::create("leaf");
            leaf->transform().setParent(&branch->transform());
            leaf->addComponent<Spinner>()->pivot = &branch->transform();
        }
    }
    // The source tree is switched off before the loop, so it is an inactive tree that gets cloned.
    root->setActive(false);
    std::vector<GameObject*> made;
    for (auto _ : state) {
        made.push_back(instantiate(*root));
        // Copies are destroyed in batches of 200, or 10,000 nodes, with the clock stopped. This
        // bounds the number of live objects without charging destruction to instantiation.
        if (made.size() == 200) {
            state.PauseTiming();
            for (GameObject* g : made) Object::destroyImmediate(g);
            made.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(Instantiate50NodeTemplate)->Unit(benchmark::kMicrosecond);

static void PlayerPrefsSet(benchmark::State& state) {
    testing::Harness h;
    int i = 0;
    // The value grows on each pass, so no write repeats the number already stored under the key.
    for (auto _ : state) PlayerPrefs::setInt("GOLDNUM", ++i);
}
BENCHMARK(PlayerPrefsSet)->Unit(benchmark::kMicrosecond);
