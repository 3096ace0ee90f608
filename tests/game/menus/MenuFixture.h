// The menus on the real game: an engine on a fresh data folder booted from the gate into the menu
// scene, a day clock the test sets, and clean statics. Buttons are pressed through their click
// handlers, refusing (as a finger would) one that is switched off, inactive or gone.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "harness/Harness.h"
#include "input/Input.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    hv::testing::Harness& h() { return *harness_; }
    // Boots from the gate to the menu scene and runs its first frames.
    void boot();
    // Ends the engine and starts the game again on the same data folder (a new run).
    void restart();

    static std::int64_t noonOfDay(int d);
    void setDay(int d) { now_ = noonOfDay(d); }

    // The object at a path from the scene roots, or nullptr.
    static hv::GameObject* at(const std::string& path);
    static hv::UIButton* button(const std::string& path);
    static hv::UILabel* label(const std::string& path);
    static hv::UISprite* sprite(const std::string& path);
    static bool active(const std::string& path);
    // Clicks a live, active, enabled button and runs one frame; fails the test otherwise.
    void tap(const std::string& path);
    // Presses and releases a key over two frames.
    void press(hv::KeyCode key);
    void frames(int n) { h().stepFrames(n); }

    // The tutorial of the first battle is over (the main menu's hangar button opens the hub).
    static void setVeteran();

    std::int64_t now_ = 0;
    static inline MenuTest* current_ = nullptr;

private:
    static void resetStatics();
    std::unique_ptr<hv::testing::Harness> harness_;
};
