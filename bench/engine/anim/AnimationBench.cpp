// A frame of animation for many animated objects, each cross-fading between two clips.
#include <benchmark/benchmark.h>

#include "anim/Animation.h"
#include "core/Template.h"
#include "harness/Harness.h"

using namespace hv;

static void BM_AnimationFrame(benchmark::State& state) {
    hv::testing::HarnessOptions o;
    o.resourceDir = HV_ANIM_TEST_DATA;
    hv::testing::Harness h(o);
    h.engine().addModule(std::make_unique<AnimationModule>());
    std::vector<Animation*> anims;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* go = instantiate(TemplateRef("Walker"));
        auto* a = go->getComponent<Animation>();
        a->crossFade("Walk", 1000.0f);  // stays mid-fade: both clips evaluated every frame
        anims.push_back(a);
    }
    AnimationModule m;
    for (auto _ : state) m.afterLateUpdate();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimationFrame)->Arg(100)->Arg(1000);
