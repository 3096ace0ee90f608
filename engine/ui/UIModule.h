// The UI module: sends the frame's touches and mouse to the widgets (after input, at the start of
// the frame) and lays out and draws every widget through the overlay after the late updates, one
// batch of triangles per panel (a panel is split only where a widget draws with a texture other
// than the shared atlas).
#pragma once

#include "core/Engine.h"

namespace hv {

struct UIDrawStats {
    int widgets = 0;   // live widgets laid out
    int drawn = 0;     // widgets that produced triangles
    int panels = 0;
    int batches = 0;
    int vertices = 0;
};

class UIModule : public EngineModule {
public:
    UIModule();
    ~UIModule() override;
    void beginFrame() override;
    void afterLateUpdate() override;
    // The atlas and its font load: a font file that is missing or not a usable font stops it.
    bool checkResources(std::string& error) override;

    // Lays out and submits every widget now (the module does this each frame).
    static void draw();
    static const UIDrawStats& stats();
};

// Overlay batch orders used by the UI (the 3D scene draws before any overlay batch).
inline constexpr int kUIOverlayOrder = 1000;

}  // namespace hv
