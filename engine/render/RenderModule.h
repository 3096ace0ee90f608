// The render module: the window's events at the start of the frame; in the render phase (after
// every module's late work) particles, trails, the visibility pass and drawing the cameras and
// the overlay.
//
// Backends: Window (GL 3.3 core in an SDL window), Offscreen (the same GL drawing into an
// offscreen SDL context, for screenshots without a display) and Null (no drawing; the same
// camera maths, visibility callbacks and particle simulation). When GL cannot be set up the
// module logs what is missing and runs as Null.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Engine.h"

namespace hv {

enum class RenderBackend { Window, Offscreen, Null };

const char* renderBackendName(RenderBackend b);

class RenderDevice;

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int meshInstances = 0;  // mesh renderers drawn (summed over cameras)
    int triangles = 0;      // mesh triangles submitted
    int effectVertices = 0;  // line, trail and particle vertices
    int overlayBatches = 0;
    int textureUploads = 0;          // whole textures and rectangles sent to the GPU this frame
    long long uploadedTexels = 0;
};

class RenderModule : public EngineModule {
public:
    RenderModule(std::unique_ptr<RenderDevice> device, RenderBackend requested);
    ~RenderModule() override;

    // The backend actually in use (Null after a fallback).
    RenderBackend backend() const { return backend_; }
    RenderBackend requestedBackend() const { return requested_; }
    bool drawsPixels() const;
    int width() const;
    int height() const;

    // Writes the next drawn frame to path (PNG) at the end of its render phase.
    void requestScreenshot(const std::string& path);
    // Writes the last drawn frame now. False (logged) when nothing was drawn or writing fails.
    bool saveScreenshot(const std::string& path);
    bool takeScreenshot(const std::string& path) { return saveScreenshot(path); }
    // The last drawn frame, RGBA8, rows top to bottom. False when the backend draws nothing.
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
    // Draws a frame now (cameras and overlay) without stepping the engine.
    void drawNow();

    const RenderStats& stats() const;

    void beginFrame() override;
    void render() override;
    void sceneCreated(const SceneInfo& scene, const std::vector<GameObject*>& roots) override;

private:
    std::unique_ptr<RenderDevice> device_;
    RenderBackend requested_;
    RenderBackend backend_;
    std::string pendingScreenshot_;
    bool drewFrame_ = false;
};

// Creates the module. Window fails (nullptr, error set) when no display is available; a missing
// GL feature on Window or Offscreen logs what is missing and gives a Null module. width/height
// set the drawing size (Screen::setSize); the window may later be resized.
std::unique_ptr<RenderModule> createRenderModule(RenderBackend kind, int width, int height, std::string* error);

// Writes RGBA8 pixels (rows top to bottom) as PNG. False with error set on failure.
bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
              std::string* error);

}  // namespace hv
