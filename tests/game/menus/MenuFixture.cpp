/*
 * Gives each menu test its own harness, clock and reset static fields, plus helpers that find and
 * press controls by object path. SetUp fixes day 0 and installs the clock before it creates the
 * harness; a test then calls boot, which steps the engine until the scene is "Main". The typed
 * lookups all go through at and give nullptr when the object is not found. TearDown drops the
 * harness first, while the clock and current_ are still set.
 */
#include "MenuFixture.h"

#include "ScriptRunner.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "game/FoundationStatics.h"
#include "foundation/state/FoundationHooks.h"
#include "foundation/state/GameData.h"
#include "input/Input.h"
#include "menus/Dialogs.h"
#include "menus/DailyScreens.h"
#include "menus/UIMain.h"
#include "menus/UIShop.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "runtime/Runtime.h"

using namespace hv;

std::int64_t MenuTest::noonOfDay(int d) { return noonOfTestDay(d); }

void MenuTest::resetStatics() {
    resetFoundationStatics();
    UIMain::isFristEnter = true;
    UIMain::isOpenFlashSale = false;
    UIMain::isShowSevenDayLoading = false;
    UIMain::isOnClickMoreGame = false;
    UIShop::currentType = MoneyType::Diamond;
    UISevenDayLoad::bonusIndex = -1;
    UIPromptInfo::strInfo.clear();
}

void MenuTest::SetUp() {
    setDay(0);
    current_ = this;
    // The lambda captures nothing and reads now_ through current_, so a later setDay changes the
    // game's time without installing a new clock.
    FoundationHooks::clock = [] { return current_->now_; };
    resetStatics();
    harness_ = std::make_unique<hv::testing::Harness>();
}

void MenuTest::TearDown() {
    harness_.reset();
    FoundationHooks::clock = nullptr;
    current_ = nullptr;
    resetStatics();
    Application::resetQuit();
}

void MenuTest::boot() {
    std::string error;
    // A failed ASSERT returns from boot only; the calling test carries on with its next statement.
    ASSERT_TRUE(installModules(h().engine(), {}, &error)) << error;
    ASSERT_TRUE(h().engine().boot(0));
    ASSERT_TRUE(h().stepUntil([] { return SceneManager::activeSceneName() == "Main"; }, 5.0)) << h().log().text();
    frames(3);
}

void MenuTest::restart() {
    // Static fields outlive an engine within one process, so a new run has to reset them
    // explicitly.
    resetStatics();
    harness_->restart();
    boot();
}

void MenuTest::setVeteran() {
    // Past the menu tutorial: its first steps and the level-two and purchase steps are done.
    for (const char* key : {"ISOVERNEWPLAYERLEADENTERGAME", "ISOVERNEWPLAYERLEADENTERLEVELTWO", "ISOVERNEWPLAYERLEADWEAPONBUY",
                            "ISOVERNEWPLAYERLEADROBOTBUY"})
        PlayerPrefs::setInt(key, 1);
}

GameObject* MenuTest::at(const std::string& path) { return app::findByPath(path); }

UIButton* MenuTest::button(const std::string& path) {
    GameObject* g = at(path);
    return g ? g->getComponent<UIButton>() : nullptr;
}

UILabel* MenuTest::label(const std::string& path) {
    GameObject* g = at(path);
    return g ? g->getComponent<UILabel>() : nullptr;
}

UISprite* MenuTest::sprite(const std::string& path) {
    GameObject* g = at(path);
    return g ? g->getComponent<UISprite>() : nullptr;
}

bool MenuTest::active(const std::string& path) {
    GameObject* g = at(path);
    return g && g->activeInHierarchy() && !g->isDestroying();
}

void MenuTest::tap(const std::string& path) {
    UIButton* b = button(path);
    ASSERT_NE(b, nullptr) << "no button at " << path;
    ASSERT_TRUE(b->gameObject().activeInHierarchy()) << path << " is inactive";
    ASSERT_TRUE(b->isEnabled()) << path << " is disabled";
    // The handler runs synchronously, outside the input system; the frame after it lets deferred
    // work happen.
    b->onClick(&b->gameObject());
    frames(1);
}

void MenuTest::press(KeyCode key) {
    Input::feedKey(key, true);
    frames(1);
    Input::feedKey(key, false);
    frames(1);
}
