// Installs every engine module for a run of the game: headless, in a window, or offscreen.
#pragma once

#include <string>

#include "core/Engine.h"

namespace hv {

enum class Display { Headless, Window, Offscreen };

struct RuntimeOptions {
    Display display = Display::Headless;
    int width = 1280;
    int height = 720;
};

// Adds input, physics, navigation, animation, audio, rendering, UI and ads to the engine.
// False with error set when the display cannot be opened (Window without a display).
bool installModules(Engine& engine, const RuntimeOptions& options, std::string* error);

// Writes the last drawn frame as PNG; false (logged) when nothing was drawn.
bool saveScreenshot(const std::string& path);

}  // namespace hv
