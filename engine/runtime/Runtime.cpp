/*
 * Builds an engine for one run from the chosen display: the render module is made first, then the
 * modules are added in a fixed order and ads last. Screenshots go through the engine's current
 * instance.
 */
#include "runtime/Runtime.h"

#include "ads/Ads.h"
#include "anim/Animation.h"
#include "audio/Audio.h"
#include "base/Log.h"
#include "input/Input.h"
#include "nav/NavModule.h"
#include "physics/Physics.h"
#include "render/RenderModule.h"
#include "ui/UIModule.h"

namespace hv {

bool installModules(Engine& engine, const RuntimeOptions& options, std::string* error) {
    RenderBackend backend = options.display == Display::Window      ? RenderBackend::Window
                            : options.display == Display::Offscreen ? RenderBackend::Offscreen
                                                                    : RenderBackend::Null;
    // Made before anything is added, so a failure here leaves the engine without modules from this
    // call. It still takes its place after audio below.
    std::unique_ptr<RenderModule> render = createRenderModule(backend, options.width, options.height, error);
    if (!render) return false;
    engine.addModule(std::make_unique<InputModule>());
    engine.addModule(std::make_unique<PhysicsModule>());
    engine.addModule(std::make_unique<NavModule>());
    engine.addModule(std::make_unique<AnimationModule>());
    // Sound is asked for just with a window; headless and offscreen runs use the Null backend.
    engine.addModule(std::make_unique<AudioModule>(options.display == Display::Window ? AudioBackend::Auto
                                                                                       : AudioBackend::Null));
    engine.addModule(std::move(render));
    engine.addModule(std::make_unique<UIModule>());
    installAds(engine);
    return true;
}

bool saveScreenshot(const std::string& path) {
    Engine* e = Engine::instance();
    RenderModule* r = e ? e->module<RenderModule>() : nullptr;
    // No engine, no render module and a backend that draws nothing all end in the same logged
    // failure.
    if (!r || !r->drawsPixels()) {
        Log::error(str("no frame was drawn, so no screenshot was written to ", path));
        return false;
    }
    return r->saveScreenshot(path);
}

}  // namespace hv
