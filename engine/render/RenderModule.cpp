/*
 * Drives the render device through each frame and applies the lighting and materials of a new
 * scene. beginFrame drops the old overlay batches and pumps window events; render then steps
 * trails and particles, updates visibility, draws, and serves a waiting screenshot last, so that
 * it shows the frame just drawn. createRenderModule picks the device, which the module then owns.
 * Bad lighting fields are logged and skipped without stopping the rest.
 */
#include "render/RenderModule.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include "base/Log.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "platform/File.h"
#include "render/Device.h"
#include "render/LineRenderer.h"
#include "render/Material.h"
#include "render/Overlay.h"
#include "render/ParticleSystem.h"
#include "render/Renderer.h"

namespace hv {

using nlohmann::json;

const char* renderBackendName(RenderBackend b) {
    switch (b) {
        case RenderBackend::Window: return "window";
        case RenderBackend::Offscreen: return "offscreen";
        case RenderBackend::Null: return "null";
    }
    return "?";
}

void RenderWorld::updateEffects() {
    const float now = Time::time();
    const float dt = Time::deltaTime();
    for (Renderer* r : renderers()) {
        switch (r->kind()) {
            // The kind tag alone decides the cast, so a class must not report a kind that belongs
            // to another. Trails get the absolute time, particles the length of the frame.
            case RendererKind::Trail: static_cast<TrailRenderer*>(r)->advance(now); break;
            case RendererKind::Particles: static_cast<ParticleSystem*>(r)->simulate(dt); break;
            default: break;
        }
    }
}

namespace {

// Takes three or four numbers; [1, 0.5, 0] gets alpha 1. c is written only once every entry has
// passed, so a bad colour leaves the caller's value in place.
bool readColor(const json& j, Color& c) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        v[i] = j[i].get<float>();
    }
    c = {v[0], v[1], v[2], v[3]};
    return true;
}

void loadLighting(const json& l, const std::string& where) {
    // Starts from the defaults and replaces the current settings in one go at the end, so a bad
    // field keeps its default while the good ones still apply. A value that is not an object
    // changes nothing.
    LightingSettings s;
    if (!l.is_object()) {
        Log::error(where + ": settings.lighting: expected an object");
        return;
    }
    for (auto it = l.begin(); it != l.end(); ++it) {
        const std::string& k = it.key();
        const json& v = it.value();
        bool ok = true;
        if (k == "ambient") ok = readColor(v, s.ambient);
        else if (k == "lightColor") ok = readColor(v, s.defaultLightColor);
        else if (k == "lightIntensity") {
            ok = v.is_number();
            if (ok) s.defaultLightIntensity = v.get<float>();
        } else if (k == "skyColor") {
            // The flag follows the parse, so a bad colour counts as no sky colour at all.
            ok = s.hasSky = readColor(v, s.skyColor);
        } else if (k == "horizonColor") {
            ok = s.hasHorizon = readColor(v, s.horizonColor);
        } else if (k == "fogColor") {
            ok = readColor(v, s.fogColor);
        } else if (k == "fogStart" || k == "fogEnd") {
            ok = v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0;
            if (ok) (k == "fogStart" ? s.fogStart : s.fogEnd) = v.get<float>();
        } else if (k == "lightDirection") {
            ok = v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number();
            if (ok) s.defaultLightDirection = Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        } else {
            Log::error(str(where, ": settings.lighting: unknown field '", k, "'"));
            continue;
        }
        if (!ok) Log::error(str(where, ": settings.lighting.", k, ": bad value"));
    }
    LightingSettings::current() = s;
}

}  // namespace

// backend_ is read through device_ because the parameter is empty after the move; device_ must
// therefore be initialised first and must not be null. requested_ keeps what was asked for, which
// can differ after a fallback.
RenderModule::RenderModule(std::unique_ptr<RenderDevice> device, RenderBackend requested)
    : device_(std::move(device)), requested_(requested), backend_(device_->backend()) {
    order = -100;  // window events come before the input consumers
    Screen::setSize(device_->width(), device_->height());
    Material::loadResourceLibrary();  // reports a bad library at start-up
}

RenderModule::~RenderModule() = default;

bool RenderModule::drawsPixels() const { return device_->drawsPixels(); }
int RenderModule::width() const { return device_->width(); }
int RenderModule::height() const { return device_->height(); }
const RenderStats& RenderModule::stats() const { return device_->stats(); }

void RenderModule::beginFrame() {
    Overlay::clear();
    device_->pumpEvents();
}

void RenderModule::render() {
    // After every module's late work (animation, physics interpolation, UI layout), so bounds,
    // trails and particles see this frame's final poses.
    RenderWorld::updateEffects();
    RenderWorld::updateVisibility();
    drawNow();
    if (!pendingScreenshot_.empty()) {
        // The path is taken out before saving, so a failed save is reported once and not tried
        // again every frame.
        std::string path;
        path.swap(pendingScreenshot_);
        saveScreenshot(path);
    }
}

void RenderModule::drawNow() {
    device_->drawFrame();
    drewFrame_ = true;
}

void RenderModule::sceneCreated(const SceneInfo& scene, const std::vector<GameObject*>&) {
    // Reset before the early returns, or a scene without settings would keep the lighting of the
    // one before.
    LightingSettings::current() = LightingSettings();
    if (!scene.data || !scene.data->is_object()) return;
    auto s = scene.data->find("settings");
    if (s == scene.data->end() || !s->is_object()) return;
    const std::string where = scene.file.empty() ? scene.name : scene.file;
    if (auto m = s->find("materials"); m != s->end()) {
        std::string err;
        if (!Material::loadLibrary(*m, where + ": settings.materials", &err)) Log::error(err);
    }
    if (auto l = s->find("lighting"); l != s->end()) loadLighting(*l, where);
}

// Only one request is held: a second one before the next render replaces the first, and an empty
// path cancels it.
void RenderModule::requestScreenshot(const std::string& path) { pendingScreenshot_ = path; }

bool RenderModule::readPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) {
    return drewFrame_ && device_->readPixels(rgba, w, h);
}

bool RenderModule::saveScreenshot(const std::string& path) {
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    // Asked first so that a backend without pixels gets its own message; drewFrame_ cannot tell,
    // since drawNow sets it for every device.
    if (!device_->drawsPixels()) {
        Log::error(str("screenshot ", path, ": the ", renderBackendName(backend_), " backend draws no pixels"));
        return false;
    }
    if (!readPixels(px, w, h)) {
        Log::error(str("screenshot ", path, ": no frame has been drawn"));
        return false;
    }
    std::string err;
    if (!writePng(path, px, w, h, &err)) {
        Log::error(err);
        return false;
    }
    Log::info(str("screenshot written: ", path, " (", w, "x", h, ")"));
    return true;
}

namespace {
// stb may hand over the PNG in several pieces, so each is added to the string that writePng passes
// as ctx.
void appendBytes(void* ctx, void* data, int size) {
    auto* out = static_cast<std::string*>(ctx);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
}  // namespace

bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
              std::string* error) {
    // The product is taken in size_t, so large sizes do not overflow int. A 2x2 image needs 16
    // bytes; a longer buffer is accepted and its tail ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        if (error) *error = str("screenshot ", path, ": no pixels to write");
        return false;
    }
    std::string bytes;
    if (!stbi_write_png_to_func(appendBytes, &bytes, width, height, 4, rgba.data(), width * 4)) {
        if (error) *error = str("screenshot ", path, ": PNG encoding failed");
        return false;
    }
    // The whole PNG is built in memory first, so an encoding failure never touches the file.
    if (!File::writeAllTextAtomic(path, bytes)) {
        if (error) *error = str("screenshot ", path, ": the file could not be written");
        return false;
    }
    return true;
}

// Returns null in one case only: a window was asked for and there is no display. When device
// creation fails otherwise, the caller gets a module on the null device and error is filled as
// well, so test the pointer, not the text.
std::unique_ptr<RenderModule> createRenderModule(RenderBackend kind, int width, int height, std::string* error) {
    // One bad side replaces both: 800x0 becomes 1280x720.
    if (width <= 0 || height <= 0) {
        Log::warning(str("render size ", width, "x", height, " is not valid; using 1280x720"));
        width = 1280;
        height = 720;
    }
    if (kind == RenderBackend::Null)
        return std::make_unique<RenderModule>(std::make_unique<NullDevice>(width, height), kind);
    std::string err;
    bool noDisplay = false;
    auto device = createGLDevice(kind == RenderBackend::Window, width, height, &err, &noDisplay);
    if (device) return std::make_unique<RenderModule>(std::move(device), kind);
    if (kind == RenderBackend::Window && noDisplay) {
        if (error) *error = err;
        return nullptr;
    }
    Log::warning(str("rendering falls back to the null backend: ", err));
    if (error) *error = err;
    return std::make_unique<RenderModule>(std::make_unique<NullDevice>(width, height), kind);
}

}  // namespace hv
