// Size of the drawing surface in pixels (the window, or 1280 x 720 headless).
#pragma once

namespace hv {

class Screen {
public:
    static int width();
    static int height();
    static void setSize(int w, int h);  // the window backend reports resizes here
    static float dpi();
};

}  // namespace hv
