// Developer tools: the screenshot key and a test body that flies forward.
#pragma once

#include <string>

#include "core/Behaviour.h"

// Pressing C writes the screen as a PNG into <persistent-data folder>/screenshots/.
class CapScreen : public hv::Behaviour {
public:
    bool isCapturing = false;
    float lastPressTime = 0.0f;
    bool hudVisible = true;
    bool shouldFocus = false;

    static constexpr const char* folderName = "screenshots";
    // "screencapture_yyyy-MM-dd HH-mm-ss-ffff.png" for the current local time.
    static std::string fileName();

    void start() override;
    void update() override;

private:
    hv::Coroutine capture();
};

// Moves its rigid body one unit per second along its facing.
class TestMissileFire : public hv::Behaviour {
public:
    void update() override;
};
