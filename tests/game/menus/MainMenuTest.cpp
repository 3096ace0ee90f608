// The main menu (first play into level 1, the seven-day bonus by itself, Escape and the quit
// dialog), the player header and the small dialogs.
#include "MenuFixture.h"

#include "ads/Ads.h"
#include "battle_ui/UILoading.h"
#include "foundation/state/GameData.h"
#include "menus/DailyScreens.h"
#include "menus/Dialogs.h"
#include "menus/MenuPanels.h"
#include "menus/UIControlLevel.h"
#include "menus/UIMain.h"
#include "menus/UIPlayerInfo.h"
#include "menus/UIRobotHouse.h"
#include "menus/UIShop.h"
#include "platform/PlayerPrefs.h"

using namespace hv;

namespace {
// A plain character pointer, so it must be wrapped in std::string before a name can be added to
// it.
const char* const kMain = "UI Root/UIMain/Buttons/";
}

TEST_F(MenuTest, AFirstPlayGoesFromTheMainMenuStraightIntoLevelOne) {
    boot();
    ASSERT_NE(UIMain::instance(), nullptr);
    EXPECT_EQ(UISevenDayLoad::instance(), nullptr);  // not before the first battle is won
    // Kept in a local pointer because UIMain is gone after the tap below, while the robot must
    // still be there to check.
    GameObject* robot = UIMain::instance()->robot.get();
    ASSERT_NE(robot, nullptr);
    EXPECT_EQ(robot->transform().position(), Vector3(0, 0.8f, 2));
    // The same button leads a veteran to the hangar. On a first play it skips the hangar and loads
    // the scene of level 1.
    tap(std::string(kMain) + "btnRobotHouse");
    EXPECT_EQ(UIMain::instance(), nullptr);
    EXPECT_NE(UILoading::instance(), nullptr);
    EXPECT_EQ(UILoading::strSenceName, "chengShi_JianMie_01");
    EXPECT_TRUE(robot->activeInHierarchy());  // the display robot goes with the scene
}

TEST_F(MenuTest, AVeteranGoesToTheHangarAndTheBonusOpensByItselfOncePerRun) {
    setVeteran();
    boot();
    ASSERT_NE(UISevenDayLoad::instance(), nullptr) << "today's bonus is unclaimed";
    EXPECT_FALSE(UIMain::instance()->isEnableUI);
    // Closing the bonus gives the menu its buttons back, and the next tap depends on that.
    tap("UI Root/UISevenDayLoad/btnExit");
    EXPECT_TRUE(UIMain::instance()->isEnableUI);
    tap(std::string(kMain) + "btnRobotHouse");
    frames(1);
    ASSERT_NE(UIRobotHouse::instance(), nullptr);
    // Coming back to the main menu is the second chance for the bonus to open, so the mark that it
    // was already shown has to outlast the menu that showed it.
    tap("UI Root/UIRobotHouse/btnBack");
    frames(1);
    ASSERT_NE(UIMain::instance(), nullptr);
    EXPECT_EQ(UISevenDayLoad::instance(), nullptr) << "closed once, it does not open by itself again";
}

TEST_F(MenuTest, EscapeOpensTheQuitDialogAndTheNextEscapeClosesIt) {
    setVeteran();
    boot();
    // The bonus opens by itself for a veteran and keeps the menu disabled, in which state Escape
    // opens nothing, so it has to be closed first.
    tap("UI Root/UISevenDayLoad/btnExit");
    press(KeyCode::Escape);
    ASSERT_NE(UIExit::instance(), nullptr) << "one press opens it and does not also close it";
    EXPECT_FALSE(UIMain::instance()->isEnableUI);
    EXPECT_FALSE(button(std::string(kMain) + "btnRobotHouse")->isEnabled());
    // Menu and dialog both react to the same key, so one press must count for only one of them.
    // Otherwise the press that closes the dialog would open it again at once.
    press(KeyCode::Escape);
    frames(1);
    EXPECT_EQ(UIExit::instance(), nullptr) << "and one press closes it without opening it again";
    EXPECT_TRUE(UIMain::instance()->isEnableUI);
    // Two more frames catch a dialog that would come back late.
    frames(2);
    EXPECT_EQ(UIExit::instance(), nullptr);

    // While a pop-up has the menu disabled, Escape opens nothing.
    tap(std::string(kMain) + "btnSet");
    press(KeyCode::Escape);
    EXPECT_EQ(UIExit::instance(), nullptr);
    tap("UI Root/UISetting/btnExit");
    EXPECT_TRUE(UIMain::instance()->isEnableUI);
}

TEST_F(MenuTest, WhileTheBonusIsOpenBothSettingsButtonsAreOff) {
    setVeteran();
    boot();
    UIMain* m = UIMain::instance();
    ASSERT_NE(UISevenDayLoad::instance(), nullptr);
    // A second settings button, as a template may carry one.
    GameObject* extra = GameObject::create("btnSetting");
    extra->transform().setParent(&m->transform(), false);
    auto* second = extra->addComponent<UIButton>();
    m->btnSetting = second;
    // The bonus had disabled the menu before the extra button was added, so the menu is disabled
    // once more to reach it. Both the btnSetting field and the btnSet node must be covered.
    m->disableUI();
    EXPECT_FALSE(second->isEnabled());
    EXPECT_FALSE(button(std::string(kMain) + "btnSet")->isEnabled());
    // Called directly with the bonus still open, to check that enabling reaches the extra button
    // as well.
    m->enableUI();
    EXPECT_TRUE(second->isEnabled());
}

TEST_F(MenuTest, TheMoreGamesReminderStaysGoneOncePressed) {
    setVeteran();
    boot();
    tap("UI Root/UISevenDayLoad/btnExit");
    EXPECT_TRUE(active(std::string(kMain) + "btnStartGame/remind"));
    tap(std::string(kMain) + "btnStartGame");
    EXPECT_FALSE(active(std::string(kMain) + "btnStartGame/remind"));
    EXPECT_EQ(PlayerPrefs::getInt("ISONCLICKMOREGAME", 0), 1);
    // After the restart only the saved flag can tell the new menu that the button was pressed.
    restart();
    EXPECT_FALSE(active(std::string(kMain) + "btnStartGame/remind"));
}

TEST_F(MenuTest, TheHeaderBarGrowsWithExperienceAndStopsAtItsFullWidth) {
    struct Case {
        // The width is 30 plus 170 * exp / need, rounded down and kept between 30 and 200. For 50
        // of 200 that is 30 + 42.5, so 72; 199 of 200 gives 199, and only a full bar reaches 200.
        // More than needed stays at 200, and a negative amount at 30. A need of 0 also gives 30,
        // so it must be caught before the division.
        int exp, need, want;
    } cases[] = {{50, 200, 72}, {0, 200, 30}, {199, 200, 199}, {200, 200, 200}, {900, 200, 200}, {-5, 200, 30}, {10, 0, 30}};
    for (const Case& c : cases) EXPECT_EQ(UIPlayerInfo::experienceBarWidth(c.exp, c.need, 30, 170), c.want) << c.exp << "/" << c.need;
}

TEST_F(MenuTest, SettingsSwitchesToggleAndAreSaved) {
    setVeteran();
    boot();
    tap("UI Root/UISevenDayLoad/btnExit");
    tap(std::string(kMain) + "btnSet");
    ASSERT_NE(UISetting::instance(), nullptr);
    const std::string music = "UI Root/UISetting/btnMusic";
    EXPECT_EQ(sprite(music + "/music")->spriteName(), "Sound_Kai");
    tap(music);
    EXPECT_FALSE(GameData::isMusicOpen);
    // The default of -1 shows that a 0 was really saved and not just missing.
    EXPECT_EQ(PlayerPrefs::getInt("ISMUSICOPEN", -1), 0);
    EXPECT_EQ(sprite(music + "/music")->spriteName(), "Sound_Guan");
    tap(music);
    EXPECT_TRUE(GameData::isMusicOpen);
    EXPECT_EQ(PlayerPrefs::getInt("ISMUSICOPEN", -1), 1);
    EXPECT_EQ(sprite(music + "/music")->spriteName(), "Sound_Kai");
    tap("UI Root/UISetting/btnNotification");
    // One tap turns notifications off, so the switch starts on. Its state is shown on the button's
    // own Background, unlike music, which has a separate sprite.
    EXPECT_EQ(sprite("UI Root/UISetting/btnNotification/Background")->spriteName(), "off");

    // The credits lie over the settings, which stay off until they close.
    tap("UI Root/UISetting/btnCredits");
    EXPECT_FALSE(button("UI Root/UISetting/btnExit")->isEnabled());
    tap("UI Root/UICredits/btnExit");
    EXPECT_TRUE(button("UI Root/UISetting/btnExit")->isEnabled());
    tap("UI Root/UISetting/btnExit");
    EXPECT_TRUE(button(std::string(kMain) + "btnRobotHouse")->isEnabled());
}

TEST_F(MenuTest, AGradeRefusalClosesItselfAndGivesTheScreenItsButtonsBack) {
    setVeteran();
    boot();
    tap("UI Root/UISevenDayLoad/btnExit");
    tap(std::string(kMain) + "btnRobotHouse");
    frames(1);
    UIRobotHouse* hub = UIRobotHouse::instance();
    ASSERT_NE(hub, nullptr);
    // Stands in for a screen that turned its own buttons off before asking for the prompt. Closing
    // the prompt has to turn them on again.
    hub->disableUI();
    // The static text has to be set before the prompt is created. It also decides the kind of
    // prompt: the grade text comes without a shop button and closes by itself.
    UIPromptInfo::strInfo = UIControlLevel::strGradeInfo;
    UIControlLevel::instance()->createPromptInfo();
    frames(1);
    ASSERT_NE(UIPromptInfo::instance(), nullptr);
    EXPECT_FALSE(active("UI Root/UIPromptInfo/btnShop"));
    // Nothing is tapped here; 1.7 seconds are enough for the prompt to run out.
    h().stepSeconds(1.7);
    EXPECT_EQ(UIPromptInfo::instance(), nullptr);
    EXPECT_TRUE(button("UI Root/UIRobotHouse/btnChangeLevel")->isEnabled());

    // Over the shop, the prompt leaves the screen below the shop as it is.
    tap("UI Root/UIRobotHouse/UIPlayerInfo/btnShopGold");
    ASSERT_NE(UIShop::instance(), nullptr);
    // The shop has turned the hub off, and the hub must stay off until the shop itself closes.
    EXPECT_FALSE(button("UI Root/UIRobotHouse/btnChangeLevel")->isEnabled());
    UIPromptInfo::strInfo = UIControlLevel::strGoldInfo;
    UIControlLevel::instance()->createPromptInfo();
    frames(1);
    tap("UI Root/UIPromptInfo/btnExit");
    // The prompt gives the buttons back to the shop, the screen directly below it. Enabling the
    // hub here would make its buttons work underneath the open shop.
    EXPECT_FALSE(button("UI Root/UIRobotHouse/btnChangeLevel")->isEnabled());
    EXPECT_TRUE(button("UI Root/UIShop/btnExit")->isEnabled());
    tap("UI Root/UIShop/btnExit");
    EXPECT_TRUE(button("UI Root/UIRobotHouse/btnChangeLevel")->isEnabled());
}

TEST_F(MenuTest, TheHubsRewardVideoPaysOnlyWhenWatched) {
    setVeteran();
    boot();
    tap("UI Root/UISevenDayLoad/btnExit");
    tap(std::string(kMain) + "btnRobotHouse");
    frames(1);
    const int gold = GameData::goldNum, diamonds = GameData::diamondNum;
    // Fixes the answer of the rewarded video in advance, so both outcomes can be played through
    // without a real ad.
    Ads::setRewardedAnswer(RewardedAnswer::Closed);
    tap("UI Root/UIRobotHouse/ZqAd");
    // Gives the answer time to arrive before the balance is read. A video closed early must leave
    // the gold as it was.
    frames(2);
    EXPECT_EQ(GameData::goldNum, gold);
    Ads::setRewardedAnswer(RewardedAnswer::Watched);
    tap("UI Root/UIRobotHouse/ZqAd");
    frames(2);
    EXPECT_EQ(GameData::goldNum, gold + 1000);
    EXPECT_EQ(GameData::diamondNum, diamonds + 50);
    // The header must show the new balance at once, without the hub being opened again.
    EXPECT_EQ(label("UI Root/UIRobotHouse/UIPlayerInfo/labelDiamond")->text(), std::to_string(diamonds + 50));
    // The answer is static and would carry over into later tests, so it goes back to the provider.
    // Only EXPECTs stand between setting and resetting it, so a failed check still gets here.
    Ads::setRewardedAnswer(RewardedAnswer::Provider);
}
