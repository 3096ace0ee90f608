/*
 * Saves a screenshot when the C key goes down, and pushes a test body forward each frame. A key
 * press in update sets isCapturing and starts the capture coroutine, which waits for the end of
 * the frame, reads the pixels, writes the PNG and clears the flag. Presses made while the flag is
 * set are ignored, so captures do not overlap.
 */
#include "foundation/devtools/CapScreen.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "base/Log.h"
#include "core/Engine.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "foundation/state/LxGlobals.h"
#include "input/Input.h"
#include "physics/Rigidbody.h"
#include "platform/File.h"
#include "render/RenderModule.h"

using namespace hv;

HV_REGISTER_COMPONENT(CapScreen);
HV_REGISTER_COMPONENT(TestMissileFire);

std::string CapScreen::fileName() {
    namespace chr = std::chrono;
    auto now = chr::system_clock::now();
    std::time_t t = chr::system_clock::to_time_t(now);
    // Tenths of a millisecond within the second: 123456 microseconds past the second give 1234.
    // This keeps names apart when two captures fall in one second.
    auto tenThousandths = chr::duration_cast<chr::microseconds>(now.time_since_epoch()).count() / 100 % 10000;
    std::tm local{};
    localtime_r(&t, &local);
    char buf[64];
    std::snprintf(buf, sizeof buf, "screencapture_%04d-%02d-%02d %02d-%02d-%02d-%04lld.png", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<long long>(tenThousandths));
    return buf;
}

void CapScreen::start() {
    isCapturing = false;
    lastPressTime = Time::realtimeSinceStartup();
}

void CapScreen::update() {
    if (!Input::getKeyDown(KeyCode::C) || isCapturing) return;
    float now = Time::realtimeSinceStartup();
    // An ignored press leaves lastPressTime alone. After a capture at 10.0, a press at 10.1 is
    // dropped and one at 10.25 is accepted.
    if (now - lastPressTime <= 0.2f) return;
    lastPressTime = now;
    isCapturing = true;
    startCoroutine(capture());
}

Coroutine CapScreen::capture() {
    co_await endOfFrame();
    std::string dir = LxGlobals::dataSubfolder(folderName);
    std::string path = File::join(dir, fileName());
    Log::info("picPath:" + path);
    RenderModule* render = Engine::instance() ? Engine::instance()->module<RenderModule>() : nullptr;
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    // An empty folder name, no render module and a failed read all end here, and the flag below is
    // still cleared.
    if (dir.empty() || !render || !render->readPixels(rgba, w, h)) {
        Log::warning("screen capture: nothing was drawn to capture");
    } else {
        // An RGB image: the alpha channel is made opaque.
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
        Log::info("imagebytes:std::vector<std::uint8_t>");
        std::string error;
        if (!writePng(path, rgba, w, h, &error)) Log::error(error);
    }
    isCapturing = false;
}

void TestMissileFire::update() {
    if (Rigidbody* body = getComponent<Rigidbody>())
        body->movePosition(transform().position() + transform().forward() * Time::deltaTime());
}
