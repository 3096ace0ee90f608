// Shared helpers of the render tests.
#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "engine/ScopedEnv.h"
#include "harness/Harness.h"
#include "render/Camera.h"
#include "render/RenderModule.h"

namespace hv::test {

// A camera object tagged MainCamera at pos looking at target.
inline Camera* makeCamera(Vector3 pos, Vector3 target, const std::string& name = "Main Camera") {
    GameObject* g = GameObject::create(name);
    g->setTag("MainCamera");
    g->transform().setPosition(pos);
    g->transform().lookAt(target);
    return g->addComponent<Camera>();
}

// Installs a render module of the given kind on the harness' engine; nullptr when it cannot be
// created. Offscreen modules use SDL's offscreen video driver (the environment is put back after).
inline RenderModule* installRenderer(hv::testing::Harness& h, RenderBackend kind, int w = 320, int h2 = 240,
                                     std::string* error = nullptr) {
    std::optional<ScopedEnv> video;
    if (kind == RenderBackend::Offscreen) video.emplace("SDL_VIDEODRIVER", "offscreen");
    std::string err;
    auto m = createRenderModule(kind, w, h2, &err);
    if (error) *error = err;
    if (!m) return nullptr;
    RenderModule* raw = m.get();
    h.engine().addModule(std::move(m));
    return raw;
}

}  // namespace hv::test
