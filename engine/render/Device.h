// Backend interface of the render module (internal).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/RenderModule.h"

namespace hv {

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual RenderBackend backend() const = 0;
    virtual bool drawsPixels() const { return false; }
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Window events (input, focus, quit, resize).
    virtual void pumpEvents() {}
    // Draws every camera and the overlay.
    virtual void drawFrame() {}
    // The last drawn frame, RGBA8, rows top to bottom.
    virtual bool readPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) { return false; }
    const RenderStats& stats() const { return stats_; }

protected:
    RenderStats stats_;
};

class NullDevice final : public RenderDevice {
public:
    NullDevice(int w, int h) : w_(w), h_(h) {}
    RenderBackend backend() const override { return RenderBackend::Null; }
    int width() const override { return w_; }
    int height() const override { return h_; }

private:
    int w_, h_;
};

// GL device in a window or offscreen. On failure returns nullptr with error set; noDisplay
// tells a missing display (Window only) apart from a missing GL feature.
std::unique_ptr<RenderDevice> createGLDevice(bool window, int width, int height, std::string* error,
                                             bool* noDisplay);

}  // namespace hv
