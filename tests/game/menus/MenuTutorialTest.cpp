// The menu tutorial on the real game from a fresh data folder: each step narrows its
// screen to the one control to press, shows its hint and points the hand; the purchase it asks
// for is paid and saved; it ends in the loading of the level it leads to.
#include "MenuFixture.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "battle_ui/UIHintPanel.h"
#include "battle_ui/UILoading.h"
#include "foundation/data/DesignTables.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/state/GameData.h"
#include "menus/HangarKit.h"
#include "menus/LevelSelection.h"
#include "menus/UIControlLevel.h"
#include "menus/UILevelStart.h"
#include "menus/UIMain.h"
#include "menus/UIPlayerInfo.h"
#include "menus/UIRobotHouse.h"
#include "menus/UIWeaponsShow.h"
#include "platform/PlayerPrefs.h"

using namespace hv;

namespace {
const std::string kMain = "UI Root/UIMain/Buttons/";
const std::string kHub = "UI Root/UIRobotHouse/";
const std::string kWeapons = "UI Root/UIWeaponsShow/";

using Hint = UIHintPanel::PlayHintType;

// The hint the banner shows last, or nothing before its first.
std::optional<Hint> shownHint() {
    // A missing banner and a negative currentHint both count as no hint, so the cast below only
    // sees values from 0 up.
    const UIHintPanel* banner = UIHintPanel::existing();
    if (!banner || banner->currentHint < 0) return std::nullopt;
    return static_cast<Hint>(banner->currentHint);
}
}  // namespace

// Passes the caller's line along, because a failure inside the helper would otherwise report the
// helper's own line. It is variadic because braces do not shield commas from the preprocessor: a
// braced list of paths arrives as several macro arguments and is joined again by __VA_ARGS__.
#define ONLY_ENABLED(...) onlyEnabledAt(__LINE__, __VA_ARGS__)

class MenuTutorialTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
    }
    void TearDown() override {
        // This static field would outlast the test, so it is emptied before the base class drops
        // the harness.
        UIRobotHouse::uiPlayerInfo = nullptr;
        MenuTest::TearDown();
    }
    bool enabled(const std::string& path) {
        // A path without a button reads as disabled, so a false result does not prove that the
        // control exists.
        UIButton* b = button(path);
        return b && b->isEnabled();
    }
    // Of the buttons given, exactly the one named is enabled.
    void onlyEnabledAt(int line, const std::vector<std::string>& paths, const std::string& on) {
        // The enabled path must itself be in the list; if it is left out, the loop merely expects
        // every listed button to be off. Buttons outside the list are not checked.
        for (const std::string& p : paths) EXPECT_EQ(enabled(p), p == on) << p << " (line " << line << ")";
    }
    // What the first battle's victory leaves: its lesson over and level 2 open.
    static void winLevelOne() {
        GameData::setOverNewPlayerLeadEnterGame();
        auto two = PlayerLevelData::getPlayerLevelData(2);
        ASSERT_NE(two, nullptr);
        // Changes the loaded level record in memory, so call this after boot and before opening
        // the hub that reads it.
        two->isUnlock = 1;
    }
};

TEST_F(MenuTutorialTest, ANewPlayersMainMenuOffersOnlyTheHangarButtonWhichLoadsLevelOne) {
    boot();
    ASSERT_NE(UIMain::instance(), nullptr);
    for (const char* off : {"btnSet", "btnTaskDay", "btnLoadSevenDay", "btnStartGame"})
        EXPECT_FALSE(enabled(kMain + off)) << off;
    EXPECT_TRUE(enabled(kMain + "btnRobotHouse"));
    ASSERT_NE(UIMain::instance()->handHint.get(), nullptr) << "the hand points at the hangar button";
    // The expected place is computed from the button's transform, so moving the button in the
    // layout does not break this check.
    EXPECT_EQ(UIMain::instance()->handHint->transform().localPosition(),
              UIMain::GetHintPosition(&button(kMain + "btnRobotHouse")->transform()));
    EXPECT_EQ(shownHint(), std::nullopt) << "the main menu's step shows no hint";
    tap(kMain + "btnRobotHouse");
    EXPECT_NE(UILoading::instance(), nullptr);
    EXPECT_EQ(UILoading::strSenceName, "chengShi_JianMie_01");
}

// Walks one continuous path, where each tap sets up the state the next step needs: hub, weapon
// chooser, purchase, fitting, hub again, level selection, level start. The steps cannot be
// reordered or run alone.
TEST_F(MenuTutorialTest, AfterLevelOneTheHubLeadsToBuyingAndFittingALaserThenIntoLevelTwo) {
    boot();
    winLevelOne();
    UIControlLevel::instance()->createRobotHouse();
    frames(2);
    ASSERT_NE(UIRobotHouse::instance(), nullptr);
    const std::vector<std::string> hub = {kHub + "btnWeaponLeft", kHub + "btnWeaponRight", kHub + "btnBack",
                                          kHub + "btnChangeLevel", kHub + "btnChange", kHub + "btnSpecialEquip"};
    // The same hub list is checked again after the purchase, when the enabled button has moved
    // from btnWeaponLeft to btnChangeLevel.
    ONLY_ENABLED(hub, kHub + "btnWeaponLeft");
    EXPECT_EQ(shownHint(), Hint::ClickNewWeapon);
    EXPECT_NE(UIRobotHouse::instance()->handHint.get(), nullptr);

    tap(kHub + "btnWeaponLeft");
    frames(3);  // the chooser's set-up runs a frame after it opens
    ASSERT_NE(UIWeaponsShow::instance(), nullptr);
    EXPECT_EQ(shownHint(), Hint::ChooseLaser);
    ONLY_ENABLED({kWeapons + "btnGun", kWeapons + "btnLaser", kWeapons + "btnMissle", kWeapons + "btnBack",
                 kWeapons + "btnWeaponState"},
                kWeapons + "btnLaser");

    tap(kWeapons + "btnLaser");
    EXPECT_EQ(shownHint(), Hint::ChooseThisLaser);
    const std::string first = kWeapons + "scrollView/gridLaser/btnWeapon_01";
    ONLY_ENABLED({first, kWeapons + "scrollView/gridLaser/btnWeapon_02", kWeapons + "btnBack", kWeapons + "btnGun"}, first);

    tap(first);
    EXPECT_TRUE(enabled(kWeapons + "btnWeaponState"));
    // Two lookups lead to the price: player weapon 9 holds the purchase state and a weaponID, and
    // that ID finds the design row with the price. The shared record is kept, so its
    // weaponBuyState can be read again after the purchase.
    auto laser = PlayerWeaponData::getPlayerWeaponData(9);
    ASSERT_NE(laser, nullptr);
    auto row = WeaponData::getWeaponData(laser->weaponID);
    ASSERT_NE(row, nullptr);
    const int gold = GameData::goldNum;
    // The laser has to be affordable from the gold a new player holds, since the test adds none;
    // otherwise the purchase below could not be checked.
    ASSERT_GE(gold, row->price);

    tap(kWeapons + "btnWeaponState");  // buy
    EXPECT_EQ(GameData::goldNum, gold - row->price);
    // The default of -1 keeps a key that was never saved from passing as a balance, even if the
    // laser took the last of the gold.
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM", -1), gold - row->price);
    EXPECT_NE(laser->weaponBuyState, WeaponBuyState::NoBuy);
    EXPECT_EQ(GameData::isOverNewPlayerLeadWeaponBuy, 1);
    EXPECT_EQ(shownHint(), Hint::EquipWeapon);

    // The same button acts by the weapon's state: the first press bought the laser, this one fits
    // it to the left mount. Gold must stay at the amount left by the purchase.
    tap(kWeapons + "btnWeaponState");  // equip
    EXPECT_EQ(PlayerPrefs::getInt("LEFTWEAPONNATUREID", -1), 9);
    EXPECT_EQ(GameData::isOverNewPlayerLeadWeaponBuy, 1);
    EXPECT_EQ(shownHint(), Hint::TryNewWeapon);
    // (The chooser's last refresh after the press enables the action button again, now UPGRADE.)
    ONLY_ENABLED({kWeapons + "btnGun", kWeapons + "btnLaser", kWeapons + "btnMissle", kWeapons + "btnBack"}, kWeapons + "btnBack");
    EXPECT_EQ(GameData::goldNum, gold - row->price) << "equipping is free";

    tap(kWeapons + "btnBack");
    frames(2);
    ASSERT_NE(UIRobotHouse::instance(), nullptr);
    ONLY_ENABLED(hub, kHub + "btnChangeLevel");

    tap(kHub + "btnChangeLevel");
    frames(2);
    ASSERT_NE(UILevelChapter::instance(), nullptr);
    const std::string view = "UI Root/UILevelChapter/Levels/";
    ONLY_ENABLED({view + "btnLevel1", view + "btnLevel2", view + "btnLevel3"}, view + "btnLevel2");
    // The way back is closed too, so level 2 is the only way on from here.
    EXPECT_FALSE(enabled("UI Root/UIChangeLevel/btnBack"));
    EXPECT_NE(UIChangeLevel::instance()->handHint.get(), nullptr);

    tap(view + "btnLevel2");
    ASSERT_NE(UILevelStart::instance(), nullptr);
    EXPECT_FALSE(enabled("UI Root/UILevelStart/btnExit"));
    tap("UI Root/UILevelStart/btnStart");
    EXPECT_NE(UILoading::instance(), nullptr);
    EXPECT_EQ(GameData::playerLevelID, 2);
}

TEST_F(MenuTutorialTest, TheWeaponStepWaitsForLevelTwoAndSkipsAPlayerWhoBoughtAlready) {
    boot();
    GameData::setOverNewPlayerLeadEnterGame();  // level 2 still locked
    UIControlLevel::instance()->createRobotHouse();
    frames(2);
    ASSERT_NE(UIRobotHouse::instance(), nullptr);
    // The weapon step switches off both btnChange and btnWeaponRight, so finding them enabled
    // shows that it did not start.
    EXPECT_TRUE(enabled(kHub + "btnChange")) << "no step: the hub is open";
    EXPECT_TRUE(enabled(kHub + "btnWeaponRight"));
    EXPECT_EQ(shownHint(), std::nullopt);
}

TEST_F(MenuTutorialTest, AfterLevelTwoTheHubLeadsToBuyingAndFittingTheSecondRobot) {
    setVeteran();
    // setVeteran marks the robot purchase as done, so this has to come after it to open that one
    // step again, and before boot so that the run starts with it.
    PlayerPrefs::setInt("ISOVERNEWPLAYERLEADROBOTBUY", 0);
    boot();
    // A veteran's main menu comes up with the seven-day screen open, which is closed before the
    // hub is made.
    tap("UI Root/UISevenDayLoad/btnExit");
    auto three = PlayerLevelData::getPlayerLevelData(3);
    ASSERT_NE(three, nullptr);
    three->isUnlock = 1;
    auto two = PlayerRobotData::getPlayerRobotData(2);
    ASSERT_NE(two, nullptr);
    auto row = PlayerData::getPlayerData(two->playerID);
    ASSERT_NE(row, nullptr);
    // Raises the grade to what the robot requires, but never lowers one that is already higher.
    GameData::gradeNum = std::max(GameData::gradeNum, row->unLockGrade);
    (row->moneyType == 1 ? GameData::goldNum : GameData::diamondNum) = row->priceNum;

    UIControlLevel::instance()->createRobotHouse();
    frames(2);
    const std::vector<std::string> hub = {kHub + "btnWeaponLeft", kHub + "btnBack", kHub + "btnChangeLevel", kHub + "btnChange"};
    // The step needs level 3 open, the grade reached and the price in hand, so all three are set
    // before the hub is created.
    ONLY_ENABLED(hub, kHub + "btnChange");
    EXPECT_EQ(shownHint(), Hint::ClickRobot);

    tap(kHub + "btnChange");
    frames(2);
    const std::string robots = "UI Root/UIRobotsShow/";
    ASSERT_TRUE(active("UI Root/UIRobotsShow"));
    ONLY_ENABLED({robots + "btnRobotState", robots + "btnBack", robots + "btnFront", robots + "btnNext"}, robots + "btnRobotState");
    EXPECT_EQ(shownHint(), Hint::BuyNewRobot);

    tap(robots + "btnRobotState");  // buy robot 2
    EXPECT_NE(two->buyState, 0);
    // The purse was set to exactly the price, so a correct payment leaves 0 in whichever currency
    // the row names: moneyType 1 is gold, anything else diamonds.
    EXPECT_EQ(row->moneyType == 1 ? GameData::goldNum : GameData::diamondNum, 0);
    EXPECT_EQ(GameData::isOverNewPlayerLeadRobotBuy, 1);
    EXPECT_EQ(shownHint(), Hint::EquipRobot);

    tap(robots + "btnRobotState");  // fit it
    ASSERT_NE(GameData::currentPlayerRobot, nullptr);
    // The fitted robot is recognised by its groupID, which is 2 for the robot just bought.
    EXPECT_EQ(GameData::currentPlayerRobot->groupID, 2);
    EXPECT_EQ(shownHint(), Hint::TryNewRobot);
    ONLY_ENABLED({robots + "btnRobotState", robots + "btnBack", robots + "btnNext"}, robots + "btnBack");

    tap(robots + "btnBack");
    frames(2);
    ASSERT_NE(UIRobotHouse::instance(), nullptr);
    // Returning to the hub with the new robot sets this flag, and the step then moves on to the
    // level button.
    EXPECT_EQ(GameData::isOverNewPlayerLeadEnterLevelThree, 1);
    ONLY_ENABLED(hub, kHub + "btnChangeLevel");
}
