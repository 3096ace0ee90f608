// A 1280 x 720 offscreen GL render module for the drawing benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "harness/Harness.h"
#include "render/RenderModule.h"

namespace hv::bench {

// Adds the module to h's engine; nullptr (the benchmark skipped) where there is no GL.
inline RenderModule* installOffscreen(hv::testing::Harness& h, benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string err;
    std::unique_ptr<RenderModule> m = createRenderModule(RenderBackend::Offscreen, 1280, 720, &err);
    if (!m || !m->drawsPixels()) {
        state.SkipWithError(("no offscreen GL: " + err).c_str());
        return nullptr;
    }
    RenderModule* render = m.get();
    h.engine().addModule(std::move(m));
    return render;
}

}  // namespace hv::bench
