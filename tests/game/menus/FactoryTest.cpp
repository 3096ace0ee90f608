// The panel factory (one panel of each kind, pop-ups closed by full screens, the screen beneath
// re-enabled in its order) and the menu scene's start-up by the screen the last battle named.
#include "MenuFixture.h"

#include "battle_ui/UIPlayPause.h"
#include "battle_ui/UIPlayFail.h"
#include "battle_ui/UIPlaySuccess.h"
#include "core/GameObject.h"
#include "foundation/state/GameData.h"
#include "menus/Dialogs.h"
#include "menus/LevelSelection.h"
#include "menus/MenuPanels.h"
#include "menus/MenuScene.h"
#include "menus/UIControlLevel.h"
#include "menus/UIMain.h"
#include "menus/UIRobotHouse.h"

using namespace hv;

namespace {

// Counts the direct children of the factory's object with that name. Those already marked for
// destruction are left out, so a panel closed in this frame counts as gone although it still hangs
// there.
int openCount(const std::string& name) {
    int n = 0;
    for (Transform* t : UIControlLevel::instance()->transform().children())
        if (t->gameObject().name() == name && !t->gameObject().isDestroying()) ++n;
    return n;
}

// A stand-in for a hangar screen: registers under a kind and counts the calls it gets.
class FakePanel final : public Behaviour {
public:
    MenuPanel kind = MenuPanel::RobotsShow;
    int enables = 0;
};

// Registers the fake panel and its enableUI operation for as long as the object lives. The
// destructor takes back the operations but not the game object, so a test that wants the panel
// gone destroys it itself.
struct FakeRegistration {
    MenuPanel kind;
    FakePanel* panel;
    explicit FakeRegistration(MenuPanel k) : kind(k) {
        GameObject* go = GameObject::create(MenuPanels::name(k));
        panel = go->addComponent<FakePanel>();
        panel->kind = k;
        MenuPanels::set(k, panel);
        MenuPanelOps ops;
        // The operation gets the panel as a plain Behaviour; the cast holds because set()
        // registered a FakePanel under the same kind.
        ops.enableUI = [](Behaviour& b) { ++static_cast<FakePanel&>(b).enables; };
        MenuPanels::setOps(k, ops);
    }
    ~FakeRegistration() { MenuPanels::setOps(kind, {}); }
};

}  // namespace

TEST_F(MenuTest, EachPanelOpensOnceAndFullScreensClosePopUps) {
    boot();
    UIControlLevel* f = UIControlLevel::instance();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(UIMain::instance(), nullptr);
    // Called twice with no frame between, so the second call has to find the panel that the first
    // one made in the same frame.
    f->createSetting();
    f->createSetting();
    EXPECT_EQ(openCount("UISetting"), 1);
    frames(1);
    // The main menu is open already: it stays one, but the pop-up goes.
    f->createMain();
    EXPECT_EQ(openCount("UIMain"), 1);
    frames(1);
    EXPECT_EQ(UISetting::instance(), nullptr);

    // A panel destroyed earlier in the frame still counts as open: nothing new opens.
    f->createRate();
    frames(1);
    UIRate* rate = UIRate::Instance();
    ASSERT_NE(rate, nullptr);
    destroy(&rate->gameObject());
    f->createRate();
    // The count is 0 because the old panel is being destroyed and the second createRate() made
    // nothing. After the next frame the same call opens one again.
    EXPECT_EQ(openCount("UIRate"), 0);
    frames(1);
    f->createRate();
    EXPECT_EQ(openCount("UIRate"), 1);
}

TEST_F(MenuTest, ThePausePanelDoesNotOpenOverAResultPanel) {
    boot();
    UIControlLevel* f = UIControlLevel::instance();
    GameObject* victory = GameObject::create("Victory");
    // The result component alone is enough to hold the pause panel back. Once its object is
    // destroyed and a frame has passed, the same call opens the panel.
    victory->addComponent<UIPlaySuccess>();
    f->createPlayPause();
    frames(1);
    EXPECT_EQ(UIPlayPause::instanse(), nullptr);
    destroy(victory);
    frames(1);
    f->createPlayPause();
    frames(1);
    EXPECT_NE(UIPlayPause::instanse(), nullptr);
}

TEST_F(MenuTest, TheOpenChapterViewIsRebuiltForTheChapterAsked) {
    setVeteran();
    boot();
    UIControlLevel::instance()->createChangeLevel();
    frames(2);
    ASSERT_NE(UILevelChapter::instance(), nullptr);
    EXPECT_EQ(label("UI Root/UILevelChapter/TitleBar/titleLabel")->text(), "Chapter 1");
    UIControlLevel::instance()->createLevelChapter(3);
    frames(1);
    EXPECT_EQ(UILevelChapter::nChapter, 3);
    EXPECT_EQ(openCount("UILevelChapter"), 1);
    EXPECT_EQ(label("UI Root/UILevelChapter/TitleBar/titleLabel")->text(), "Chapter 3");
    EXPECT_EQ(sprite("UI Root/UILevelChapter/Map")->spriteName(), "map_city");
    // No frame is stepped before the check, so the open view has to change its map within the call
    // itself.
    UIControlLevel::instance()->createLevelChapter(10);
    EXPECT_EQ(sprite("UI Root/UILevelChapter/Map")->spriteName(), "map_volcano");
}

TEST_F(MenuTest, EnableUIFollowsTheUpgradeDialogs) {
    boot();
    FakeRegistration robots(MenuPanel::RobotsShow), weapons(MenuPanel::WeaponsShow);
    {
        // The inner scope ends the upgrade dialogs' registrations before the second enableUI(),
        // while the two list panels outside it stay registered.
        FakeRegistration robotUpgrade(MenuPanel::RobotUpgrade), weaponUpgrade(MenuPanel::WeaponUpgrade);
        UIControlLevel::instance()->enableUI();
        EXPECT_EQ(robots.panel->enables, 0);  // the robot upgrade dialog is still open
        EXPECT_EQ(weapons.panel->enables, 0);
        EXPECT_EQ(weaponUpgrade.panel->enables, 1);  // the weapon upgrade dialog takes it instead
        // The objects are destroyed while the fakes still hold their pointers; the frame after the
        // scope then completes the removal, so the dialogs no longer count as open.
        destroy(&robotUpgrade.panel->gameObject());
        destroy(&weaponUpgrade.panel->gameObject());
    }
    frames(1);
    UIControlLevel::instance()->enableUI();
    EXPECT_EQ(robots.panel->enables, 1);
    EXPECT_EQ(weapons.panel->enables, 1);
}

TEST_F(MenuTest, TheMenuSceneOpensTheScreenTheLastBattleNamed) {
    // Each case names the screen to ask for and the one panel that should be open afterwards. The
    // value 17 stands for a number outside the known names and falls back to the main menu. With
    // Count the comparison p == c.opens is false for the three kinds, so each must be closed.
    struct Case {
        UIName name;
        MenuPanel opens;  // Count: none of the three
    } cases[] = {{UIName::Main, MenuPanel::Main},       {UIName::Robots, MenuPanel::RobotHouse},
                 {UIName::Levels, MenuPanel::ChangeLevel}, {UIName::Loading, MenuPanel::Count},
                 {static_cast<UIName>(17), MenuPanel::Main}};
    setVeteran();
    boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.name));
        GameData::gameUIName = c.name;
        // The three panels are closed first, so that whatever is open after the load was opened by
        // the scene's start and not left over from the case before.
        for (MenuPanel p : {MenuPanel::Main, MenuPanel::RobotHouse, MenuPanel::ChangeLevel}) MenuPanels::destroy(p);
        SceneManager::loadScene("Main");
        frames(3);
        for (MenuPanel p : {MenuPanel::Main, MenuPanel::RobotHouse, MenuPanel::ChangeLevel})
            EXPECT_EQ(MenuPanels::isOpen(p), p == c.opens) << MenuPanels::name(p);
    }
    // The kept interface root stays the one root: the scene's copy went.
    int roots = 0;
    for (Transform* r : h().engine().roots())
        if (r->gameObject().name() == "UI Root" && !r->gameObject().isDestroying()) ++roots;
    EXPECT_EQ(roots, 1);
}

TEST_F(MenuTest, AFlashSaleEntryOpensTheMainMenuWithTheOfferAsked) {
    boot();  // before the first win the main menu leaves the request as it is
    // The boot has opened the main menu already; without closing it the check below would pass
    // even if the flash sale entry opened nothing.
    MenuPanels::destroy(MenuPanel::Main);
    GameData::gameUIName = UIName::FlashSale;
    SceneManager::loadScene("Main");
    frames(3);
    EXPECT_TRUE(MenuPanels::isOpen(MenuPanel::Main));
    EXPECT_TRUE(UIMain::isOpenFlashSale);
}

TEST_F(MenuTest, SubPanelPositionMakesTheScaleUniform) {
    boot();
    struct Case {
        SubPanelPosition::ScreenDirection dir;
        float want;
    } cases[] = {{SubPanelPosition::ScreenDirection::horizontal, 0.8f}, {SubPanelPosition::ScreenDirection::vertical, 1.2f}};
    for (const Case& c : cases) {
        GameObject* parent = GameObject::create("Parent");
        GameObject* panel = GameObject::create("Panel");
        GameObject* keep = GameObject::create("Keep");
        panel->transform().setParent(&parent->transform(), false);
        keep->transform().setParent(&panel->transform(), false);
        // The scale is uneven on purpose: horizontal takes x for the three axes, giving 0.8, and
        // vertical takes y, giving 1.2.
        panel->transform().setLocalScale({0.8f, 1.2f, 1});
        auto* s = panel->addComponent<SubPanelPosition>();
        s->screenDirection = c.dir;
        s->childs = {&keep->transform()};
        frames(1);
        EXPECT_EQ(panel->transform().localScale(), Vector3(c.want, c.want, c.want));
        EXPECT_EQ(panel->transform().parent(), &parent->transform());
        EXPECT_EQ(keep->transform().parent(), &panel->transform());
        // The kept child starts at 1.2 in y through its panel. In the horizontal case the panel
        // shrinks to 0.8, so the child's own y scale has to become 1.2 / 0.8 = 1.5 for its size to
        // stay.
        EXPECT_NEAR(keep->transform().lossyScale().y, 1.2f, 1e-4f);  // the kept child keeps its size
    }
}
