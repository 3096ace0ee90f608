// The menu templates: each opens without an error, and no button of any of them is bound to a
// handler that grants something for free (those handlers exist, bound to nothing).
#include "MenuFixture.h"

#include <vector>

#include "core/GameObject.h"
#include "foundation/scene/NewGameObject.h"
#include "menus/Dialogs.h"
#include "menus/LevelSelection.h"
#include "menus/UIControlLevel.h"
#include "menus/UIPlayerInfo.h"
#include "platform/Application.h"

using namespace hv;

namespace {
using Make = GameObject* (NewGameObject::*)() const;
struct Screen {
    const char* name;
    Make make;
};
const Screen kScreens[] = {
    {"UIMain", &NewGameObject::createUIMain},
    {"UIPlayerInfo", &NewGameObject::createUIPlayerInfo},
    {"UIRobotHouse", &NewGameObject::createUIRobotHouse},
    {"UIChangeLevel", &NewGameObject::createUIChangeLevel},
    {"UILevelChapter", &NewGameObject::createUILevelChapter},
    {"UIChapterReward", &NewGameObject::createUIChapterReward},
    {"UILevelStart", &NewGameObject::createUILevelStart},
    {"UIShop", &NewGameObject::createUIShop},
    {"UIPurchaseGold", &NewGameObject::createUIPurchaseGold},
    {"UIEveryDayTask", &NewGameObject::createUIEveryDayTask},
    {"UISevenDayLoad", &NewGameObject::createUISevenDayLoad},
    {"UISetting", &NewGameObject::createUISetting},
    {"UICredits", &NewGameObject::createUICredits},
    {"UIExit", &NewGameObject::createUIExit},
    {"UIRate", &NewGameObject::createUIRate},
    {"UIPromptInfo", &NewGameObject::createUIPromptInfo},
    {"UIShowFullScreenSmall", &NewGameObject::createUIShowFullScreenSmall},
    {"UISalesPromotion", &NewGameObject::createUISalesPromotion},
    {"UISalePush", &NewGameObject::createUISalePush},
};
}  // namespace

TEST_F(MenuTest, NoButtonOfAnyMenuScreenGrantsForFree) {
    // The free-grant handlers announce themselves; without that the test could not see them.
    boot();
    UIPlayerInfo::AddReward();
    EXPECT_TRUE(h().log().contains("free grant by UIPlayerInfo.AddReward")) << h().log().text();

    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        restart();
        NewGameObject* t = NewGameObject::Instance();
        ASSERT_NE(t, nullptr);
        Ref<GameObject> screen = (t->*s.make)();
        ASSERT_NE(screen.get(), nullptr) << "no template";
        screen->transform().setParent(&UIControlLevel::instance()->transform(), false);
        frames(2);
        if (!screen) {
            EXPECT_EQ(std::string(s.name), "UISalePush") << "only the teaser closes itself at once";
            continue;
        }
        h().log().clear();
        // Every button, switched on or off, as a finger could reach it in some state.
        std::vector<UIButton*> buttons = screen->getComponentsInChildren<UIButton>(true);
        EXPECT_FALSE(buttons.empty() && std::string(s.name) != "UIShowFullScreenSmall");
        for (UIButton* b : buttons) b->onClick(&b->gameObject());
        frames(1);
        EXPECT_FALSE(h().log().contains("free grant")) << h().log().text();
        EXPECT_EQ(h().log().count(LogLevel::Error), 0) << h().log().text();
        Application::resetQuit();
    }
}
