// The hangar on the real game: the 3D overlay puts each mount's model inside its button at several
// window sizes and keeps the weapon list's models over their cells as the list scrolls (hiding
// those outside it); buying and upgrading charge first and grant only what was paid for, refuse
// with too little money and stop at the grade cap; the stat bars; the list paging's targets.
#include "MenuFixture.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ads/Ads.h"
#include "core/Screen.h"
#include "core/Transform.h"
#include "foundation/data/DesignTables.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/state/FoundationHooks.h"
#include "foundation/state/GameData.h"
#include "menus/Dialogs.h"
#include "menus/HangarKit.h"
#include "menus/MenuPanels.h"
#include "menus/OnGUICameraControl.h"
#include "menus/Purchase.h"
#include "menus/UIControlLevel.h"
#include "menus/UIMain.h"
#include "menus/UIPlayerInfo.h"
#include "menus/UIRobotHouse.h"
#include "menus/UIWeaponsShow.h"
#include "platform/Commit.h"
#include "platform/PlayerPrefs.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "ui/UIRoot.h"
#include "ui/UIWidget.h"

using namespace hv;

namespace {
const std::string kHub = "UI Root/UIRobotHouse/";
const std::string kWeapons = "UI Root/UIWeaponsShow/";

// An axis-aligned rectangle in screen coordinates, edges included. It starts inside out, so that
// the first corner sets both ends and a box that got no corner contains no point.
struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool contains(Vector3 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

// A widget's rectangle on screen.
Box screenBox(const GameObject* g) {
    Box b;
    const UIWidget* w = g ? g->getComponent<UIWidget>() : nullptr;
    // A missing object or one without a widget gives the inside-out box, so a later contains()
    // fails the test instead of crashing it.
    if (!w) return b;
    for (const Vector3& c : w->worldCorners()) {
        const Vector3 s = UICamera::worldToScreenPoint(c);
        // The smallest and largest of the projected corners are taken, so the order in which
        // worldCorners() lists them does not matter.
        b.x0 = std::min(b.x0, s.x), b.y0 = std::min(b.y0, s.y), b.x1 = std::max(b.x1, s.x), b.y1 = std::max(b.y1, s.y);
    }
    return b;
}

// The centre of a model's drawn parts as the overlay camera puts it on screen.
Vector3 modelOnScreen(const GameObject* model) {
    OnGUICameraControl* o = OnGUICameraControl::Instance();
    Bounds all;
    bool any = false;
    for (Renderer* r : model->getComponentsInChildren<Renderer>(false)) {
        // The first renderer's bounds are copied and the others merged into them. Merging into a
        // default Bounds would pull the world origin into the box and shift the centre.
        if (!any) all = r->bounds(), any = true;
        else all.encapsulate(r->bounds());
    }
    // A model with no renderer found falls back to its own position. Without the overlay or its
    // camera the result is zero, which the box checks then judge like any other point.
    return o && o->thisCamera ? o->thisCamera->worldToScreenPoint(any ? all.center : model->transform().position()) : Vector3::zero;
}
}  // namespace

class HangarTest : public MenuTest {
protected:
    // The player info pointer and the screen size are static, so they are put back before the base
    // class takes the engine down; otherwise a test that resized the window would leave its size
    // to the next one.
    void TearDown() override {
        UIRobotHouse::uiPlayerInfo = nullptr;
        Screen::setSize(1280, 720);
        MenuTest::TearDown();
    }
    // A player past the tutorial, in the hub.
    void openHub(int width = 1280, int height = 720) {
        // The saved progress has to be in place before boot() reads it. The resize comes after the
        // boot, so the interface has to follow the change and is not simply built at the new size.
        setVeteran();
        boot();
        Screen::setSize(width, height);  // as a window resize reports it
        frames(2);
        UIControlLevel::instance()->createRobotHouse();
        frames(3);
        ASSERT_NE(UIRobotHouse::instance(), nullptr);
        ASSERT_EQ(Screen::width(), width);
        ASSERT_EQ(Screen::height(), height);
    }
    // Opens the weapon chooser from the left mount, so what a test fits afterwards goes to
    // leftWeaponNatureID.
    void openWeapons() {
        tap(kHub + "btnWeaponLeft");
        frames(3);
        ASSERT_NE(UIWeaponsShow::instance(), nullptr);
    }
    // Pairs each weapon picture of the hub with the button at the same index and checks that the
    // model's centre falls inside that button on screen. The order of the names therefore has to
    // match the order of weaponPictures.
    void mountModelsInsideTheirButtons() {
        UIRobotHouse* hub = UIRobotHouse::instance();
        // Checked again, since a failed ASSERT inside openHub() leaves only that helper and the
        // test goes on.
        ASSERT_NE(hub, nullptr);
        const char* buttons[] = {"btnWeaponLeft", "btnWeaponRight", "btnWeaponTop"};
        int shown = 0;
        for (size_t i = 0; i < hub->weaponPictures.size() && i < 3; ++i) {
            const GameObject* model = hub->weaponPictures[i].get();
            // A mount without a model is skipped; the count at the end keeps the test from passing
            // when none was shown.
            if (!model) continue;
            const Box box = screenBox(at(kHub + buttons[i]));
            const Vector3 p = modelOnScreen(model);
            EXPECT_TRUE(box.contains(p)) << buttons[i] << " at " << Screen::width() << "x" << Screen::height() << ": model at ("
                                         << p.x << ", " << p.y << "), button (" << box.x0 << ", " << box.y0 << ")-(" << box.x1
                                         << ", " << box.y1 << ")";
            ++shown;
        }
        EXPECT_GE(shown, 2) << "robot 1 carries a left and a right weapon";
    }
};

// The overlay camera follows the window: at 16:9, at the 800 x 480 reference size, at 4:3 and on
// a very wide window.
namespace {
struct WindowSize {
    int width, height;
};
// GoogleTest finds this function through the type's namespace, so it has to stay in the same one
// as WindowSize. It serves the failure messages and, through PrintToString, the test names.
void PrintTo(const WindowSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }
}  // namespace
class HangarWindowTest : public HangarTest, public ::testing::WithParamInterface<WindowSize> {};

TEST_P(HangarWindowTest, EachMountsModelStandsInsideItsButton) {
    openHub(GetParam().width, GetParam().height);
    mountModelsInsideTheirButtons();
}

INSTANTIATE_TEST_SUITE_P(Windows, HangarWindowTest,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{800, 480}, WindowSize{1024, 768},
                                           WindowSize{2400, 1000}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             // Gives names such as 1280x720. A GoogleTest name may hold just
                             // letters, digits and underscores, so the separator has to be a
                             // letter like this x.
                             return ::testing::PrintToString(info.param);
                         });

TEST_F(HangarTest, TheOverlayScaleIsTheRootScaleTimesItsProportion) {
    OnGUICameraControl o;
    o.sizeProportion = 240.0f;
    // Each axis is the root's scale times sizeProportion: 240 * 2 / 480 = 1. The next two lines
    // give 240 * 0.5 = 120 with the other axes scaled on their own, and 240 * 0.003125 = 0.75.
    EXPECT_EQ(o.overlayScale({2.0f / 480, 2.0f / 480, 2.0f / 480}), Vector3(1, 1, 1));
    EXPECT_EQ(o.overlayScale({0.5f, 0.25f, 1.0f}), Vector3(120, 60, 240));
    EXPECT_EQ(o.overlayScale({0.003125f, 0.003125f, 0.003125f}), Vector3(0.75f, 0.75f, 0.75f));
}

TEST_F(HangarTest, OnlyTheChosenKindsGridShowsAndOtherValuesChangeNothing) {
    openHub();
    openWeapons();
    OnGUICameraControl* o = OnGUICameraControl::Instance();
    ASSERT_NE(o, nullptr);
    // An unassigned grid counts as not shown. activeSelf() asks for the grid's own switch, so a
    // hidden parent does not blur the answer.
    auto shown = [](const Ref<Transform>& t) { return t && t->gameObject().activeSelf(); };
    o->setCurrentGridPosition(WeaponEmitterType::LaserEmitter);
    EXPECT_FALSE(shown(o->gridGunPosition));
    EXPECT_TRUE(shown(o->gridLaserPositon));
    EXPECT_FALSE(shown(o->gridMissilePosition));
    // The position is kept to show that switching grids turns objects on and off and does not move
    // them.
    const Vector3 before = o->gridLaserPositon->position();
    o->setCurrentGridPosition(static_cast<WeaponEmitterType>(5));
    EXPECT_TRUE(shown(o->gridLaserPositon)) << "5 leaves the grids as they were";
    EXPECT_EQ(o->currentGirdPosition.get(), nullptr) << "and stops the following";
    // Zero is treated like 5 as far as the grids go: the laser grid, the last one chosen, stays
    // on.
    o->setCurrentGridPosition(static_cast<WeaponEmitterType>(0));
    EXPECT_TRUE(shown(o->gridLaserPositon));
    // NULLEmitter, unlike the two values above, is a real choice and turns the three grids off.
    o->setCurrentGridPosition(WeaponEmitterType::NULLEmitter);
    EXPECT_FALSE(shown(o->gridGunPosition) || shown(o->gridLaserPositon) || shown(o->gridMissilePosition));
    EXPECT_EQ(o->gridLaserPositon->position(), before);
}

TEST_F(HangarTest, TheListsModelsFollowTheirCellsAndHideOutsideTheList) {
    openHub();
    openWeapons();
    OnGUICameraControl* o = OnGUICameraControl::Instance();
    UIWeaponsShow* w = UIWeaponsShow::instance();
    ASSERT_NE(o, nullptr);
    // Checks each visible gun slot against the cell with the same index and returns how many were
    // visible. Hidden slots are passed over, so the caller has to compare the count too, or a list
    // showing nothing would pass.
    auto cellsFollowed = [&](const char* when) {
        int shown = 0;
        for (size_t i = 0; i < o->girdGunChilds.size() && i < w->btnGunWeapons.size(); ++i) {
            Transform* slot = o->girdGunChilds[i].get();
            if (!slot || !slot->gameObject().activeInHierarchy()) continue;
            const Box cell = screenBox(&w->btnGunWeapons[i]->gameObject());
            EXPECT_TRUE(cell.contains(modelOnScreen(&slot->gameObject()))) << when << ": gun cell " << i + 1;
            ++shown;
        }
        return shown;
    };
    EXPECT_EQ(cellsFollowed("at the start"), 3) << "three cells fit in the list";
    // The index counts from 0 while the cells are numbered from 1, so slot 5 is cell 6.
    EXPECT_FALSE(o->girdGunChilds[5]->gameObject().activeInHierarchy()) << "cell 6 lies outside the list";

    // Drag the list two cells to the left: the models go with their cells.
    Transform& list = w->scrollView->transform();
    UIPanel* panel = w->scrollView->gameObject().getComponent<UIPanel>();
    ASSERT_NE(panel, nullptr);
    const float step = hangar::gridCellWidth(w->scrollView.get());
    ASSERT_GT(step, 0.0f);
    // The list moves left and the clip offset moves right by the same two cells. The visible
    // window thus stays where it is on screen while the cells pass under it; changing one without
    // the other would move the window along with the list.
    list.setLocalPosition(list.localPosition() - Vector3(2 * step, 0, 0));
    panel->setClipOffset(panel->clipOffset() + Vector2(2 * step, 0));
    frames(1);
    // Three cells are visible again, now two further on: cell 1 is out and cell 5 is in. The
    // single frame before is what lets the overlay place and hide its slots.
    EXPECT_EQ(cellsFollowed("two cells on"), 3);
    EXPECT_FALSE(o->girdGunChilds[0]->gameObject().activeInHierarchy()) << "cell 1 has left the list";
    EXPECT_TRUE(o->girdGunChilds[4]->gameObject().activeInHierarchy()) << "cell 5 has come in";
}

TEST_F(HangarTest, ASlotShowsWhileItsCellsCentreIsAQuarterCellInsideTheClip) {
    // The clip runs from x = -500 to 500 and a cell is 400 wide, so a quarter cell is 100 and the
    // centre may lie from -400 to 400, both ends included. One unit beyond either end hides the
    // slot.
    const Rect clip{-500, -100, 1000, 200};
    EXPECT_TRUE(OnGUICameraControl::slotShown(0, clip, 400));
    EXPECT_TRUE(OnGUICameraControl::slotShown(-400, clip, 400));
    EXPECT_FALSE(OnGUICameraControl::slotShown(-401, clip, 400));
    EXPECT_TRUE(OnGUICameraControl::slotShown(400, clip, 400));
    EXPECT_FALSE(OnGUICameraControl::slotShown(401, clip, 400));
}

TEST_F(HangarTest, BuyingALaserWithTooLittleGoldChangesNothingAndSaysWhy) {
    // Stored before the boot, which loads it into GameData::goldNum; the memory and the stored
    // value can then both be checked against the same 1000.
    PlayerPrefs::setInt("GOLDNUM", 1000);
    openHub();
    openWeapons();
    tap(kWeapons + "btnLaser");
    tap(kWeapons + "scrollView/gridLaser/btnWeapon_01");
    // The first cell of the laser tab stands for saved weapon 9.
    auto laser = PlayerWeaponData::getPlayerWeaponData(9);
    ASSERT_NE(laser, nullptr);
    const int left = GameData::leftWeaponNatureID;
    tap(kWeapons + "btnWeaponState");
    EXPECT_EQ(GameData::goldNum, 1000);
    // The default of -1 cannot be a balance here, so a missing key would show up as a failure.
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM", -1), 1000);
    EXPECT_EQ(laser->weaponBuyState, WeaponBuyState::NoBuy);
    EXPECT_EQ(GameData::leftWeaponNatureID, left);
    EXPECT_NE(UIPromptInfo::instance(), nullptr);
    EXPECT_EQ(UIPromptInfo::strInfo, UIControlLevel::strGoldInfo);
    EXPECT_FALSE(button(kWeapons + "btnBack")->isEnabled()) << "the chooser waits under the prompt";
}

TEST_F(HangarTest, TheFittedWeaponOffersItsUpgradeAndAWeaponAtTheCapOffersNothing) {
    openHub();
    openWeapons();
    tap(kWeapons + "scrollView/gridGun/btnWeapon_01");
    EXPECT_EQ(label(kWeapons + "btnWeaponState/Label")->text(), "UPGRADE");
    EXPECT_TRUE(button(kWeapons + "btnWeaponState")->isEnabled());
    auto gun = PlayerWeaponData::getPlayerWeaponData(1);
    ASSERT_NE(gun, nullptr);
    // The grade is written straight into the record, which does not touch the screen; the second
    // tap on the cell is what makes the button read it again.
    gun->weaponGrade = WeaponGrade::S;
    tap(kWeapons + "scrollView/gridGun/btnWeapon_01");
    EXPECT_EQ(label(kWeapons + "btnWeaponState/Label")->text(), "HIGHEST");
    EXPECT_FALSE(button(kWeapons + "btnWeaponState")->isEnabled());
    // A weapon not bought shows its price.
    tap(kWeapons + "scrollView/gridGun/btnWeapon_02");
    auto second = PlayerWeaponData::getPlayerWeaponData(2);
    ASSERT_NE(second, nullptr);
    auto row = WeaponData::getWeaponData(second->weaponID);
    ASSERT_NE(row, nullptr);
    // Two outcomes are right here, depending on the player's grade: the price with two spaces in
    // front once the weapon is unlocked, or else the level it needs. Both are built from the table
    // row, so the test holds when the tables change.
    if (GameData::gradeNum >= row->unlockGrade) EXPECT_EQ(label(kWeapons + "btnWeaponState/Label")->text(), "  " + std::to_string(row->price));
    else EXPECT_EQ(label(kWeapons + "btnWeaponState/Label")->text(), "Lv " + std::to_string(row->unlockGrade));
}

TEST_F(HangarTest, ChargingTakesTheWholePriceOrNothing) {
    openHub();
    GameData::goldNum = 100;
    EXPECT_FALSE(hangar::charge(MoneyType::Gold, 101));
    EXPECT_EQ(GameData::goldNum, 100);
    EXPECT_FALSE(hangar::charge(MoneyType::Gold, -5)) << "a negative price pays nothing out";
    EXPECT_EQ(GameData::goldNum, 100);
    EXPECT_TRUE(hangar::charge(MoneyType::Gold, 100));
    EXPECT_EQ(GameData::goldNum, 0);
    // A successful charge writes the new balance to the preferences as well as to memory.
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM", -1), 0);
    GameData::diamondNum = 7;
    EXPECT_FALSE(hangar::charge(MoneyType::Diamond, 8));
    EXPECT_EQ(GameData::diamondNum, 7);
}

namespace {
std::vector<std::string> sentEvents;
// Joins the three parts with slashes, so that a sale can be compared as one string, such as
// Store/Robot_Purchase/Item_Character_3.
void recordEvent(const std::string& title, const std::string& name, const std::string& value) {
    sentEvents.push_back(title + "/" + name + "/" + value);
}
}  // namespace

// The one way the hangar sells: the grade first, then the balance of the offer's currency; only a
// sale that passes both charges the price, runs the grant inside the same compound change and
// sends its Store event. A refusal changes nothing and sends nothing.
TEST_F(HangarTest, ASaleChecksTheGradeThenTheBalanceAndOnlyThenChargesGrantsAndReports) {
    openHub();
    // The observer is a global hook that would go on recording after this test, so it is set back
    // to null once the last event has been checked.
    FoundationHooks::analyticsObserver = recordEvent;
    using hangar::Refusal;
    // One row holds the offer, the player's grade and balances before it, and the refusal and
    // balances expected after it. An empty unlockGrade means the offer has no grade gate. Rows one
    // short of the price and rows at exactly the price mark the border on both sides.
    struct Case {
        const char* what;
        MoneyType money;
        int price;
        std::optional<int> unlockGrade;
        int grade, gold, diamonds;
        Refusal refused;
        int goldAfter, diamondsAfter;
    } cases[] = {
        {"grade short, money enough", MoneyType::Gold, 50, 6, 5, 100, 100, Refusal::Grade, 100, 100},
        {"grade short and money short: the grade is said", MoneyType::Gold, 500, 6, 5, 100, 100, Refusal::Grade, 100, 100},
        {"gold short by one", MoneyType::Gold, 101, 5, 5, 100, 900, Refusal::Money, 100, 900},
        {"diamonds short, gold plenty", MoneyType::Diamond, 20, std::nullopt, 1, 900, 19, Refusal::Money, 900, 19},
        {"exactly the gold", MoneyType::Gold, 100, 5, 5, 100, 7, Refusal::None, 0, 7},
        {"diamonds, no grade gate", MoneyType::Diamond, 20, std::nullopt, 1, 900, 25, Refusal::None, 900, 5},
        {"free", MoneyType::Gold, 0, std::nullopt, 1, 0, 0, Refusal::None, 0, 0},
        {"a negative price gives nothing away", MoneyType::Gold, -5, std::nullopt, 1, 40, 0, Refusal::Money, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The three values are set anew for each row, so no row depends on what the one before
        // spent.
        GameData::gradeNum = c.grade;
        GameData::goldNum = c.gold;
        GameData::diamondNum = c.diamonds;
        sentEvents.clear();
        hangar::Offer offer(c.money, c.price);
        if (c.unlockGrade) offer.needingGrade(*c.unlockGrade);
        offer.reporting(FlurryStoreNameID::Robot_Purchase, 3);
        int grants = 0;
        bool grantedInsideTheChange = false;
        // The grant counts its calls and notes whether a compound change is open at that moment. A
        // refused sale must leave the count at 0 and the flag false.
        EXPECT_EQ(hangar::sell(offer, [&] { ++grants, grantedInsideTheChange = Commit::inChange(); }), c.refused);
        EXPECT_EQ(GameData::goldNum, c.goldAfter);
        EXPECT_EQ(GameData::diamondNum, c.diamondsAfter);
        EXPECT_EQ(grants, c.refused == Refusal::None ? 1 : 0);
        EXPECT_EQ(grantedInsideTheChange, c.refused == Refusal::None) << "the price and the item are stored as one";
        EXPECT_FALSE(Commit::inChange());
        EXPECT_EQ(sentEvents, c.refused == Refusal::None ? std::vector<std::string>{"Store/Robot_Purchase/Item_Character_3"}
                                                         : std::vector<std::string>{});
    }
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM", -1), 0);
    // The 5 comes from the diamond sale, 25 - 20. The free gold sale after it ran with 0 diamonds
    // in memory, so the stored 5 also shows that a sale in gold does not write the diamond
    // balance. The refused last row stored nothing either, although it set the gold in memory to
    // 40.
    EXPECT_EQ(PlayerPrefs::getInt("DIAMONDNUM", -1), 5);

    // An upgrade reports nothing.
    sentEvents.clear();
    GameData::goldNum = 10;
    // This offer never had reporting() called on it, which is why the sale goes through without an
    // event.
    EXPECT_EQ(hangar::sell(hangar::Offer(MoneyType::Gold, 10), [] {}), Refusal::None);
    EXPECT_TRUE(sentEvents.empty());
    FoundationHooks::analyticsObserver = nullptr;

    // The prompt of each refusal; only a money refusal may point the shop at its currency.
    struct Prompt {
        Refusal refused;
        MoneyType money;
        bool pointShop;
        const std::string& text;
        MoneyType shop;
    } prompts[] = {
        {Refusal::Grade, MoneyType::Diamond, true, UIControlLevel::strGradeInfo, MoneyType::Gold},
        {Refusal::Money, MoneyType::Diamond, false, UIControlLevel::strDiamond, MoneyType::Gold},
        {Refusal::Money, MoneyType::Diamond, true, UIControlLevel::strDiamond, MoneyType::Diamond},
        {Refusal::Money, MoneyType::Gold, true, UIControlLevel::strGoldInfo, MoneyType::Gold},
    };
    for (const Prompt& p : prompts) {
        // The shop's currency starts at gold for each row, so a row that expects diamonds proves
        // that prompt() changed it and a row that expects gold proves that it did not.
        GameData::shopMoneyType = MoneyType::Gold;
        hangar::prompt(p.refused, p.money, p.pointShop);
        EXPECT_EQ(UIPromptInfo::strInfo, p.text);
        EXPECT_EQ(GameData::shopMoneyType, p.shop);
        ASSERT_NE(UIPromptInfo::instance(), nullptr);
        tap("UI Root/UIPromptInfo/btnExit");
        // The frame lets the closed prompt go, so that the next row opens one of its own.
        frames(1);
    }
}

// The chip purchase, the chip upgrade and the robot upgrade through their buttons: one short of
// the price changes nothing and prompts, the price buys exactly one thing.
TEST_F(HangarTest, ChipsAndRobotUpgradesChargeTheirPriceOrRefuseWhole) {
    openHub();
    // High enough that the grade check does not refuse first; the refusals below are then about
    // money.
    GameData::gradeNum = 60;
    const std::string chips = "UI Root/UISpecialEquipsShow/";
    tap(kHub + "btnSpecialEquip");
    frames(2);
    ASSERT_NE(at(chips), nullptr);
    // The record is shared with the game, so its buyState can be read again after each tap without
    // fetching it anew.
    auto second = PlayerSpecialEquipData::getPlayerSpecialEquipData(2);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->buyState, 0);
    auto row = SpecialEquipData::getSpecialEquipData(second->specialEquipID);
    ASSERT_NE(row, nullptr);
    tap(chips + "scrollView/grid/btnDefense_02");
    // Set after the cell is chosen and directly in memory: the button has to look at the balance
    // at the moment it is tapped.
    GameData::goldNum = row->upgradePirce - 1;
    tap(chips + "btnDefenseState");
    EXPECT_EQ(second->buyState, 0);
    EXPECT_EQ(GameData::goldNum, row->upgradePirce - 1);
    EXPECT_EQ(UIPromptInfo::strInfo, UIControlLevel::strGoldInfo);
    EXPECT_FALSE(button(chips + "btnBack")->isEnabled()) << "the chooser waits under the prompt";
    // The prompt has to be closed before the second try, as the buttons under it are disabled
    // while it is up.
    tap("UI Root/UIPromptInfo/btnExit");
    frames(1);
    GameData::goldNum = row->upgradePirce;
    tap(chips + "btnDefenseState");
    EXPECT_EQ(second->buyState, 1);
    EXPECT_EQ(GameData::goldNum, 0);

    // The equipped chip's upgrade dialog.
    auto first = GameData::currentPlayerSpecialEquip;
    ASSERT_NE(first, nullptr);
    const int grade = first->gradeID;
    // The price of an upgrade stands in the row of the next grade, found by the chip's group and
    // its grade plus one, not in the row of the chip as it is now.
    auto next = SpecialEquipData::getSpecialEquipData(SpecialEquipData::findSpecialEquipID(first->groupID, grade + 1));
    ASSERT_NE(next, nullptr);
    tap(chips + "scrollView/grid/btnDefense_01");
    // The same button that bought chip 2 opens the upgrade dialog here, because chip 1 is the one
    // equipped.
    tap(chips + "btnDefenseState");
    frames(1);
    ASSERT_NE(at("UI Root/UISpecialEquipUpgrade"), nullptr);
    GameData::goldNum = next->upgradePirce - 1;
    tap("UI Root/UISpecialEquipUpgrade/btnUpgrade");
    EXPECT_EQ(first->gradeID, grade);
    EXPECT_EQ(GameData::goldNum, next->upgradePirce - 1);
    EXPECT_EQ(UIPromptInfo::strInfo, UIControlLevel::strGoldInfo);
    tap("UI Root/UIPromptInfo/btnExit");
    frames(1);
    GameData::goldNum = next->upgradePirce;
    tap("UI Root/UISpecialEquipUpgrade/btnUpgrade");
    EXPECT_EQ(first->gradeID, grade + 1);
    EXPECT_EQ(GameData::goldNum, 0);
    tap("UI Root/UISpecialEquipUpgrade/btnExit");
    frames(1);
    tap(chips + "btnBack");
    frames(2);

    // The robot in use, in its upgrade dialog.
    tap(kHub + "btnChange");
    frames(2);
    auto robot = GameData::currentPlayerRobot;
    ASSERT_NE(robot, nullptr);
    const int robotGrade = robot->gradeID;
    auto step = PlayerData::getPlayerData(PlayerData::findPlayerID(robot->groupID, robotGrade + 1));
    ASSERT_NE(step, nullptr);
    // The robot's row decides which currency it costs, so the test follows the table instead of
    // assuming gold.
    const MoneyType money = hangar::currency(step->moneyType);
    // The conditional picks one of the two balances as an lvalue, and the assignment writes to
    // that one.
    auto setBalance = [money](int n) { (money == MoneyType::Gold ? GameData::goldNum : GameData::diamondNum) = n; };
    tap("UI Root/UIRobotsShow/btnRobotState");
    frames(1);
    ASSERT_NE(at("UI Root/UIRobotUpgrade"), nullptr);
    setBalance(step->priceNum - 1);
    tap("UI Root/UIRobotUpgrade/btnUpgrade");
    EXPECT_EQ(robot->gradeID, robotGrade);
    EXPECT_EQ(hangar::balance(money), step->priceNum - 1);
    EXPECT_EQ(UIPromptInfo::strInfo, hangar::shortOf(money));
    tap("UI Root/UIPromptInfo/btnExit");
    frames(1);
    setBalance(step->priceNum);
    tap("UI Root/UIRobotUpgrade/btnUpgrade");
    EXPECT_EQ(robot->gradeID, robotGrade + 1);
    // An upgraded robot also moves on to the table row of its new grade, so playerID has to change
    // together with gradeID.
    EXPECT_EQ(robot->playerID, step->playerID);
    EXPECT_EQ(hangar::balance(money), 0);
}

// The width is the empty width plus the share of the range: 20 + 200 * 50 / 100 = 120. The share
// is held between 0 and 1, and a maximum of 0 gives the empty width instead of a division by zero.
// These tests use plain TEST, since the functions need no running game.
TEST(HangarKitTest, BarsGrowWithTheirShareAndStopAtFull) {
    EXPECT_EQ(hangar::barWidth(50, 100, 20, 200), 120);
    EXPECT_EQ(hangar::barWidth(0, 100, 20, 200), 20);
    EXPECT_EQ(hangar::barWidth(100, 100, 20, 200), 220);
    EXPECT_EQ(hangar::barWidth(250, 100, 20, 200), 220) << "over the maximum: full";
    EXPECT_EQ(hangar::barWidth(-3, 100, 20, 200), 20) << "below zero: empty";
    EXPECT_EQ(hangar::barWidth(10, 0, 20, 200), 20) << "no maximum: empty";
    EXPECT_EQ(hangar::barWidth(1, 3, 0, 100), 33) << "truncated toward zero";
}

// With w = 375 and L = 3000 the list's position runs from -w = -375 at the first cell down to 2w -
// L = -2250 at the last page. A step forward subtracts 250 and a step back adds it.
TEST(HangarKitTest, PagingStepsBy250AndTheCorrectionsKeepTheListInItsRange) {
    using P = hangar::ListPaging;
    const float w = 375, L = 3000;
    EXPECT_EQ(P::frontTarget(-1000, w), -750);
    // 200 + 250 = 450 lies beyond -375, so the target becomes -375.
    EXPECT_EQ(P::frontTarget(200, w), -w) << "past the start it wraps to the first cell";
    EXPECT_EQ(P::nextTarget(-1000, w, L), -1250);
    // -2900 - 250 = -3150 lies beyond -2250, so the target becomes -2250.
    EXPECT_EQ(P::nextTarget(-2900, w, L), 2 * w - L) << "past the end it wraps to the last page";
    // The corrections take no step: -100 is pulled back to -375, while -800 is within the range
    // and stays as it is. The far end works the same way, with -2500 pulled to -2250.
    EXPECT_EQ(P::frontCorrection(-100, w), -w);
    EXPECT_EQ(P::frontCorrection(-800, w), -800);
    EXPECT_EQ(P::nextCorrection(-2500, w, L), 2 * w - L);
    EXPECT_EQ(P::nextCorrection(-1000, w, L), -1000);
    EXPECT_EQ(P::nearest(2.5f), 2.0f) << "halves go to the even neighbour";
    EXPECT_EQ(P::nearest(3.5f), 4.0f);
}

// Grades run from 1 for D to 5 for S. A number outside that range gives an empty name, not a
// neighbouring grade's sprite.
TEST(HangarKitTest, GradeSpritesAndMoneyIcons) {
    EXPECT_EQ(hangar::gradeSprite(1), "D");
    EXPECT_EQ(hangar::gradeSprite(5), "S");
    EXPECT_EQ(hangar::gradeSprite(0), "");
    EXPECT_EQ(hangar::gradeSprite(6), "");
    EXPECT_EQ(hangar::upgradeGradeSprite(2), "upgradeC");
    EXPECT_EQ(hangar::upgradeGradeSprite(9), "");
    EXPECT_STREQ(hangar::moneyIcon(1), "gold_Xiao");
    EXPECT_STREQ(hangar::moneyIcon(2), "zuanShi_Xiao");
}

TEST_F(HangarTest, TheWeaponUpgradePaysTheNextGradesPriceForOneGradeOrRefusesWhole) {
    openHub();
    openWeapons();
    auto gun = PlayerWeaponData::getPlayerWeaponData(1);
    ASSERT_NE(gun, nullptr);
    ASSERT_EQ(gun->weaponGrade, WeaponGrade::D);
    // Row of weapon 1 at grade 2, which is C; its price is what the step from D costs.
    auto next = WeaponData::getWeaponData(WeaponData::getWeaponID(1, 2));
    ASSERT_NE(next, nullptr);
    // Raises the player's grade only if it is too low, so that money alone decides the outcome.
    GameData::gradeNum = std::max(GameData::gradeNum, next->unlockGrade);

    // Short by one: nothing changes, the dialog says why.
    GameData::goldNum = next->price - 1;
    tap(kWeapons + "scrollView/gridGun/btnWeapon_01");
    // Weapon 1 is the fitted one, so the state button opens the upgrade dialog instead of buying.
    tap(kWeapons + "btnWeaponState");
    ASSERT_TRUE(active("UI Root/UIWeaponUpgrade"));
    tap("UI Root/UIWeaponUpgrade/btnUpgrade");
    EXPECT_EQ(GameData::goldNum, next->price - 1);
    EXPECT_EQ(gun->weaponGrade, WeaponGrade::D);
    EXPECT_NE(UIPromptInfo::instance(), nullptr);
    tap("UI Root/UIPromptInfo/btnExit");
    frames(1);

    // Enough: one grade for its price.
    GameData::goldNum = next->price;
    // The dialog stayed open under the prompt, so the second try needs no new way in.
    tap("UI Root/UIWeaponUpgrade/btnUpgrade");
    EXPECT_EQ(GameData::goldNum, 0);
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM", -1), 0);
    EXPECT_EQ(gun->weaponGrade, WeaponGrade::C);
}

TEST_F(HangarTest, TheSecondRobotIsSoldForItsPriceOnlyWhenItIsThere) {
    openHub();
    tap(kHub + "btnChange");
    frames(2);
    ASSERT_TRUE(active("UI Root/UIRobotsShow"));
    auto two = PlayerRobotData::getPlayerRobotData(2);
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(two->buyState, 0);
    auto row = PlayerData::getPlayerData(two->playerID);
    ASSERT_NE(row, nullptr);
    // With the grade raised where needed, the refusal below can only come from the balance, as the
    // prompt's text confirms.
    GameData::gradeNum = std::max(GameData::gradeNum, row->unLockGrade);
    const MoneyType money = hangar::currency(row->moneyType);
    auto setBalance = [money](int n) { (money == MoneyType::Gold ? GameData::goldNum : GameData::diamondNum) = n; };

    setBalance(row->priceNum - 1);
    // The chooser opens on the robot in use; one step forward brings up robot 2.
    tap("UI Root/UIRobotsShow/btnNext");
    frames(1);
    tap("UI Root/UIRobotsShow/btnRobotState");
    EXPECT_EQ(two->buyState, 0);
    EXPECT_EQ(hangar::balance(money), row->priceNum - 1);
    EXPECT_NE(UIPromptInfo::instance(), nullptr);
    EXPECT_EQ(UIPromptInfo::strInfo, hangar::shortOf(money));
    tap("UI Root/UIPromptInfo/btnExit");
    frames(1);

    setBalance(row->priceNum);
    tap("UI Root/UIRobotsShow/btnRobotState");
    EXPECT_NE(two->buyState, 0);
    EXPECT_EQ(hangar::balance(money), 0);
    // Buying does not fit the robot. The button changes to its equip state, and a second tap on it
    // makes robot 2 the current one.
    EXPECT_EQ(label("UI Root/UIRobotsShow/btnRobotState/Label")->text(), "  EQUIP  ");
    tap("UI Root/UIRobotsShow/btnRobotState");
    ASSERT_NE(GameData::currentPlayerRobot, nullptr);
    EXPECT_EQ(GameData::currentPlayerRobot->groupID, 2);
    EXPECT_EQ(hangar::balance(money), 0) << "fitting is free";
}

TEST_F(HangarTest, ACellThatMatchesNoWeaponAndAMountWithNoRecordAreRefusedWithALogLine) {
    // openHub() is not used here, because the bad number has to be written after the boot has
    // loaded the save and before the hub is created and reads it.
    setVeteran();
    boot();
    GameData::rightWeaponNatureID = 99;  // no saved weapon has this number (the loader's range check aside)
    UIControlLevel::instance()->createRobotHouse();
    frames(3);
    ASSERT_NE(UIRobotHouse::instance(), nullptr);
    EXPECT_TRUE(h().log().contains("mount's weapon 99 has no saved record")) << h().log().text();
    openWeapons();
    UIWeaponsShow* w = UIWeaponsShow::instance();
    tap(kWeapons + "scrollView/gridGun/btnWeapon_01");
    const auto selected = w->currentWeaponNature;
    // The cells are named with two digits, as in btnWeapon_01, so this name belongs to none of
    // them. The object is made by hand and passed straight to the handler.
    GameObject* stray = GameObject::create("btnWeapon_9");
    w->OnClickWeapon(stray);
    EXPECT_EQ(w->currentWeaponNature, selected) << "the selection stays";
    EXPECT_TRUE(h().log().contains("'btnWeapon_9' matches no weapon of the open tab"));
    // A null sender is refused in the same way: the handler returns and the selection stays.
    w->OnClickWeapon(nullptr);
    EXPECT_EQ(w->currentWeaponNature, selected);
    destroy(stray);
}

TEST_F(HangarTest, TheRewardVideoPaysOnlyWhenWatchedAndTheBalancesSaturate) {
    openHub();
    const int gold = GameData::goldNum, diamonds = GameData::diamondNum;
    // The answer is set before each tap, as the test stands in for the ad. A video that was closed
    // or was not ready must pay nothing.
    Ads::setRewardedAnswer(RewardedAnswer::Closed);
    tap(kHub + "ZqAd");
    frames(2);
    EXPECT_EQ(GameData::goldNum, gold);
    EXPECT_EQ(GameData::diamondNum, diamonds);
    Ads::setRewardedAnswer(RewardedAnswer::NotReady);
    tap(kHub + "ZqAd");
    frames(2);
    EXPECT_EQ(GameData::goldNum, gold);
    Ads::setRewardedAnswer(RewardedAnswer::Watched);
    tap(kHub + "ZqAd");
    frames(2);
    EXPECT_EQ(GameData::goldNum, gold + 1000);
    EXPECT_EQ(GameData::diamondNum, diamonds + 50);
    // Gold is 10 below the largest int and the reward is 1000, so a plain addition would overflow;
    // the balance has to stop at the maximum. Diamonds start at the maximum and have to stay
    // there.
    GameData::goldNum = std::numeric_limits<int>::max() - 10;
    GameData::diamondNum = std::numeric_limits<int>::max();
    tap(kHub + "ZqAd");
    frames(2);
    EXPECT_EQ(GameData::goldNum, std::numeric_limits<int>::max());
    EXPECT_EQ(GameData::diamondNum, std::numeric_limits<int>::max());
}

TEST_F(HangarTest, EquipChecksNeitherTheWeaponKindNorADuplicateMount) {
    openHub();
    auto laser = PlayerWeaponData::getPlayerWeaponData(9);
    ASSERT_NE(laser, nullptr);
    // Marks the laser as bought without going through a sale, so the balance plays no part in this
    // test.
    PlayerWeaponData::setBuyWeapon(laser);
    // The laser on the left mount, then the same laser on the right one as well.
    openWeapons();
    tap(kWeapons + "btnLaser");
    tap(kWeapons + "scrollView/gridLaser/btnWeapon_01");
    tap(kWeapons + "btnWeaponState");
    EXPECT_EQ(GameData::leftWeaponNatureID, 9);
    tap(kWeapons + "btnBack");
    frames(2);
    tap(kHub + "btnWeaponRight");
    frames(3);
    tap(kWeapons + "btnLaser");
    tap(kWeapons + "scrollView/gridLaser/btnWeapon_01");
    // The laser is already on the left mount, yet the button offers to equip it, since it compares
    // with the right mount that opened the chooser.
    EXPECT_EQ(label(kWeapons + "btnWeaponState/Label")->text(), "EQUIP");
    tap(kWeapons + "btnWeaponState");
    EXPECT_EQ(GameData::rightWeaponNatureID, 9);
    // Fitting the laser on the right does not take it off the left one, so both mounts now hold
    // the same number.
    EXPECT_EQ(GameData::leftWeaponNatureID, 9);
    EXPECT_EQ(PlayerPrefs::getInt("RIGHTWEAPONNATUREID", -1), 9);
}

TEST_F(HangarTest, TheHangarSetShowsAgainWheneverTheHubOrTheMainMenuOpens) {
    openHub();
    // The pointer is kept for the whole test, so the checks are about one set being hidden and
    // shown again, not about a new one being built.
    const GameObject* set = UIControlLevel::instance()->houseSence.get();
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->activeInHierarchy());
    openWeapons();
    EXPECT_FALSE(set->activeInHierarchy()) << "the armory hides it";
    tap(kWeapons + "btnBack");
    frames(2);
    EXPECT_TRUE(set->activeInHierarchy()) << "the hub after the armory";
    tap(kHub + "btnChangeLevel");
    frames(2);
    EXPECT_FALSE(set->activeInHierarchy()) << "the level selection hides it";
    tap("UI Root/UIChangeLevel/btnBackMenu");
    frames(2);
    EXPECT_TRUE(set->activeInHierarchy()) << "the hub after the level selection";
    // The old menu has to go first, otherwise the Back button would find it open and the test
    // would not show what opening it does.
    MenuPanels::destroy(MenuPanel::Main);  // the boot's menu, left open under the hub
    frames(1);
    // Hides the set by hand. It was visible from the hub, so without this the last check would
    // pass even if the main menu did nothing.
    UIControlLevel::instance()->colseHouseSence();
    tap(kHub + "btnBack");
    frames(2);
    ASSERT_NE(MenuPanels::get<UIMain>(MenuPanel::Main), nullptr);
    EXPECT_TRUE(set->activeInHierarchy()) << "the main menu";
    // An active parent can still have children switched off, so each child's own switch is checked
    // as well.
    for (const Transform* t : set->transform().children()) EXPECT_TRUE(t->gameObject().activeSelf()) << t->gameObject().name();
}
