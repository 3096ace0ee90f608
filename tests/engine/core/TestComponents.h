// Small behaviours that record their callbacks.
#pragma once

#include <string>
#include <vector>

#include "core/Behaviour.h"
#include "core/Fields.h"
#include "core/Registry.h"
#include "core/Template.h"

namespace hv::test {

// Global journal of callbacks: "name.callback".
std::vector<std::string>& journal();

// Writes each callback into the journal as it happens, so a test can compare whole call orders.
class Recorder : public Behaviour {
public:
    // Loaded from data before awake runs, so even the first entry carries the label given in the
    // template.
    std::string label = "r";
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { ++fixedSteps; }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void fields(Fields& f) override { f("label", label); }
    // Fixed steps are counted instead of noted, which keeps them out of the journal comparisons.
    int fixedSteps = 0;

private:
    void note(const char* what) { journal().push_back(label + "." + what); }
};

// A plain struct, not a component: a fields method is what lets it be an element of a list field.
struct Stats {
    int hp = 0;
    std::string kind;
    void fields(Fields& f) {
        f("hp", hp);
        f("kind", kind);
    }
};

// Carries fields of many kinds, so one component can test loading, copying, overriding and
// dumping.
class Linker : public Behaviour {
public:
    float speed = 1;
    int count = 0;
    bool flag = false;
    Vector3 offset;
    Color tint = Color::white;
    Ref<Transform> muzzle;
    Ref<GameObject> target;
    Ref<Recorder> recorder;
    std::vector<Ref<Transform>> points;
    std::vector<int> numbers;
    std::vector<Stats> stats;
    TemplateRef spawn;
    LayerMask detect;
    // The names given here are the keys expected in the data; any other key, such as "sped", is
    // rejected as unknown.
    void fields(Fields& f) override {
        f("speed", speed);
        f("count", count);
        f("flag", flag);
        f("offset", offset);
        f("tint", tint);
        f("muzzle", muzzle);
        f("target", target);
        f("recorder", recorder);
        f("points", points);
        f("numbers", numbers);
        f("stats", stats);
        f("spawn", spawn);
        f("detect", detect);
    }
};

}  // namespace hv::test
