// The window backend, when a display is available (skipped otherwise). CTest runs it on a virtual
// display of its own (tests/harness/own_display.sh), where no other window changes its focus.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "RenderTestUtil.h"
#include "core/Behaviour.h"
#include "core/Screen.h"
#include "input/Input.h"
#include "platform/Application.h"
#include "render/Renderer.h"

using namespace hv;
using namespace hv::test;

// SDL's X11 layer starts D-Bus, whose library keeps a buffer for the life of the process.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {
class FocusProbe : public Behaviour {
public:
    int lost = 0, gained = 0, paused = 0;
    void onApplicationFocus(bool f) override { ++(f ? gained : lost); }
    void onApplicationPause(bool p) override {
        if (p) ++paused;
    }
};
}  // namespace

TEST(WindowBackend, DrawsAndForwardsEventsToInputFocusAndQuit) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    ScopedEnv video("SDL_VIDEODRIVER", nullptr);
    hv::testing::Harness h;
    h.engine().addModule(std::make_unique<InputModule>());
    std::string err;
    auto m = createRenderModule(RenderBackend::Window, 400, 300, &err);
    ASSERT_NE(m, nullptr) << err;
    if (m->backend() != RenderBackend::Window) GTEST_SKIP() << "no GL in the window: " << err;
    RenderModule* module = m.get();
    h.engine().addModule(std::move(m));
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_EQ(Screen::height(), 300);
    makeCamera({0, 0, -5}, {0, 0, 0})->setBackgroundColor(Color(0.2f, 0.4f, 0.6f));
    GameObject::create("Cube")->addComponent<MeshRenderer>();
    auto* probe = GameObject::create("Probe")->addComponent<FocusProbe>();
    h.stepFrames(2);
    std::vector<std::uint8_t> px;
    int w = 0, hh = 0;
    ASSERT_TRUE(module->readPixels(px, w, hh));
    EXPECT_EQ(w, 400);
    EXPECT_NEAR(px[0], 51, 2);  // top-left pixel: the background

    // A click at window (100, 50) from the top-left reaches the input layer bottom-left based.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = 100;
    e.button.y = 50;
    SDL_PushEvent(&e);
    h.stepFrames(2);
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_NEAR(Input::mousePosition().x, 100, 1);
    EXPECT_NEAR(Input::mousePosition().y, 300 - 50 - 1, 1.5f);

    SDL_Event f{};
    f.type = SDL_WINDOWEVENT;
    f.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&f);
    f.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&f);
    h.stepFrames(1);
    EXPECT_EQ(probe->lost, 1);
    EXPECT_EQ(probe->paused, 1);
    EXPECT_FALSE(Application::isFocused());

    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    h.stepFrames(1);
    EXPECT_TRUE(Application::quitRequested());
    Application::resetQuit();
    Application::setFocused(true);
}
