// The shop and its gold purchase, the daily missions and the seven-day bonus across the week, and
// the offer that stays switched off.
#include "MenuFixture.h"

#include "foundation/data/SavedProgress.h"
#include "foundation/platform/Platform.h"
#include "foundation/platform/TaskControl.h"
#include "foundation/state/GameData.h"
#include "menus/DailyScreens.h"
#include "menus/Dialogs.h"
#include "menus/LevelSelection.h"
#include "menus/MenuWidgets.h"
#include "menus/UIControlLevel.h"
#include "ui/UIAnchor.h"
#include "menus/UIMain.h"
#include "menus/UISalesPromotion.h"
#include "menus/UIShop.h"
#include "platform/PlayerPrefs.h"

using namespace hv;

namespace {
const std::string kShop = "UI Root/UIShop/";
const std::string kSeven = "UI Root/UISevenDayLoad/";
const std::string kTasks = "UI Root/UIEveryDayTask/";
}  // namespace

class ShopTest : public MenuTest {
protected:
    // The level selection with its header, and the shop opened from the header's gold button.
    void openShop() {
        // The veteran flags are stored before boot, so the tutorial does not switch off the
        // buttons these tests press.
        setVeteran();
        boot();
        UIControlLevel::instance()->createChangeLevel();
        frames(2);
        tap("UI Root/UIChangeLevel/UIPlayerInfo/btnShopGold");
        ASSERT_NE(UIShop::instance(), nullptr);
    }
};

TEST_F(ShopTest, AGoldPackIsSoldForItsDiamondsOnlyWhenTheyAreThere) {
    openShop();
    EXPECT_TRUE(active(kShop + "btnGoldControl"));
    EXPECT_FALSE(active(kShop + "btnDiamondControl"));
    EXPECT_FALSE(active(kShop + "btnAdvertisement"));
    // The screen beneath is locked while the shop is open; its back button comes on again only
    // after the shop's exit, checked at the end.
    EXPECT_FALSE(button("UI Root/UIChangeLevel/btnBackMenu")->isEnabled());
    EXPECT_EQ(label(kShop + "btnGoldControl/btnGold3/priceNum")->text(), "100");
    EXPECT_EQ(label(kShop + "btnGoldControl/btnGold3/obtainNum")->text(), "30000");

    // 99 diamonds for a pack of 100: nothing changes and the shop says why.
    GameData::AddDiamond(99);
    // Gold is read here rather than assumed, so the later checks compare differences and do not
    // depend on the starting amount.
    const int gold = GameData::goldNum;
    tap(kShop + "btnGoldControl/btnGold3");
    ASSERT_NE(UIPromptInfo::instance(), nullptr);
    EXPECT_EQ(label("UI Root/UIPromptInfo/promptInfo")->text(), "not enough diamond");
    EXPECT_EQ(UIPurchaseGold::instance(), nullptr);
    EXPECT_TRUE(button(kShop + "btnExit")->isEnabled());
    tap("UI Root/UIPromptInfo/btnExit");
    EXPECT_EQ(GameData::goldNum, gold);
    // An exact 99 also shows that the run began with no diamonds, which the "exactly 100" case
    // below relies on.
    EXPECT_EQ(GameData::diamondNum, 99);

    // With exactly 100 the confirmation opens; confirming pays and the header shows it.
    GameData::AddDiamond(1);
    tap(kShop + "btnGoldControl/btnGold3");
    ASSERT_NE(UIPurchaseGold::instance(), nullptr);
    // The shop's exit is locked behind the confirmation and must be released both when the payment
    // succeeds and when it is refused.
    EXPECT_FALSE(button(kShop + "btnExit")->isEnabled());
    EXPECT_EQ(label("UI Root/UIPurchaseGold/diamondNumInfo")->text(), "100");
    tap("UI Root/UIPurchaseGold/btnSure");
    EXPECT_EQ(GameData::diamondNum, 0);
    EXPECT_EQ(GameData::goldNum, gold + 30000);
    // Checks the saved value as well as the one in memory, so a purchase that is paid but not
    // stored would fail here.
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), gold + 30000);
    EXPECT_EQ(label("UI Root/UIChangeLevel/UIPlayerInfo/labelGold")->text(), std::to_string(gold + 30000));
    EXPECT_TRUE(button(kShop + "btnExit")->isEnabled());
    EXPECT_FALSE(button(kShop + "btnGold")->isEnabled()) << "the gold tab stays selected";

    // Diamonds spent while the confirmation stood open: no gold without the payment, and the
    // shop says why as it does at the pack.
    GameData::AddDiamond(20);
    tap(kShop + "btnGoldControl/btnGold1");
    ASSERT_NE(UIPurchaseGold::instance(), nullptr);
    // With 20 diamonds the pack opened its confirmation; taking 15 leaves 5, which is below its
    // price. The balance is therefore checked a second time when the purchase is confirmed, not
    // only when the pack is tapped.
    GameData::ReduceDiamond(15);
    tap("UI Root/UIPurchaseGold/btnSure");
    EXPECT_EQ(GameData::goldNum, gold + 30000);
    EXPECT_EQ(GameData::diamondNum, 5);
    EXPECT_EQ(PlayerPrefs::getInt("DIAMONDNUM"), 5);
    EXPECT_EQ(UIPurchaseGold::instance(), nullptr);
    ASSERT_NE(UIPromptInfo::instance(), nullptr);
    EXPECT_EQ(label("UI Root/UIPromptInfo/promptInfo")->text(), "not enough diamond");
    EXPECT_TRUE(button(kShop + "btnExit")->isEnabled());
    tap("UI Root/UIPromptInfo/btnExit");

    // A diamond pack sells nothing; the tab is remembered for the next shop.
    tap(kShop + "btnDiamond");
    EXPECT_TRUE(active(kShop + "btnDiamondControl"));
    EXPECT_EQ(label(kShop + "btnDiamondControl/btnDiamond2/priceNum")->text(), "$ 4.99");
    tap(kShop + "btnDiamondControl/btnDiamond1");
    // The 5 diamonds left from the refused purchase are unchanged, so the diamond pack granted
    // nothing.
    EXPECT_EQ(GameData::diamondNum, 5);
    tap(kShop + "btnExit");
    EXPECT_TRUE(button("UI Root/UIChangeLevel/btnBackMenu")->isEnabled());
    EXPECT_EQ(UIShop::currentType, MoneyType::Diamond);
}

TEST_F(ShopTest, MissionsShowTheirProgressAndPayOnlyFinishedUnclaimedOnes) {
    setVeteran();
    boot();
    // Fatal on purpose, since the lines below index tasks and its parallel lists by position.
    ASSERT_EQ(TaskControl::tasks.size(), 3u);
    UIControlLevel::instance()->createChangeLevel();
    frames(2);
    TaskControl::currentTaskRecord = {12, 0, 0};
    // The three lists run in parallel, one entry per mission. Mission 1 is finished and unclaimed,
    // mission 2 is unfinished, and mission 3 is finished and already claimed.
    TaskControl::currentOverTaskState = {1, 0, 1};
    TaskControl::currentGetTaskState = {0, 0, 1};
    const int target = TaskControl::tasks[0]->taskNum;
    // Two past the target, so the row has to cap its display: with a target of 5 the record is 7
    // and the label still reads 5/5.
    TaskControl::currentTaskRecord[0] = target + 2;
    tap("UI Root/UIChangeLevel/btnTask");
    ASSERT_NE(UIEveryDayTask::instance(), nullptr);
    const std::string shown = std::to_string(target) + "/" + std::to_string(target);
    // Text shorter than six characters gets the missing count as spaces on both sides: "5/5" has
    // three characters, so three spaces go before it and three after. The size test comes first
    // because size() is unsigned and 6 - size() would wrap around for longer text.
    EXPECT_EQ(label(kTasks + "Row1/Record")->text(), std::string(shown.size() < 6 ? 6 - shown.size() : 0, ' ') + shown +
                                                         std::string(shown.size() < 6 ? 6 - shown.size() : 0, ' '));
    EXPECT_TRUE(button(kTasks + "Row1/Claim")->isEnabled());
    EXPECT_FALSE(button(kTasks + "Row2/Claim")->isEnabled());
    EXPECT_FALSE(button(kTasks + "Row3/Claim")->isEnabled());
    EXPECT_EQ(menu::firstLabel(button(kTasks + "Row3/Claim"))->text(), "CLEAR");
    EXPECT_FALSE(active(kTasks + "Row3/Claim/moneyType"));

    const int diamonds = GameData::diamondNum;
    // Calls the handler directly, because tap refuses a disabled button. The handler has to reject
    // an unfinished mission by itself, whatever the button's state.
    UIEveryDayTask::instance()->OnClickTaskReward(&button(kTasks + "Row2/Claim")->gameObject());
    EXPECT_EQ(GameData::diamondNum, diamonds);
    tap(kTasks + "Row1/Claim");
    EXPECT_EQ(GameData::diamondNum, diamonds + TaskControl::tasks[0]->taskReward);
    EXPECT_EQ(menu::firstLabel(button(kTasks + "Row1/Claim"))->text(), "CLEAR");
    EXPECT_EQ(label("UI Root/UIChangeLevel/UIPlayerInfo/labelDiamond")->text(), std::to_string(GameData::diamondNum));
    // Same direct call on the mission just claimed: a second claim must not pay again.
    UIEveryDayTask::instance()->OnClickTaskReward(&button(kTasks + "Row1/Claim")->gameObject());
    EXPECT_EQ(GameData::diamondNum, diamonds + TaskControl::tasks[0]->taskReward);
    tap(kTasks + "btnExit");
    EXPECT_TRUE(button("UI Root/UIChangeLevel/btnTask")->isEnabled());
}

TEST_F(ShopTest, TheSevenDayBonusRunsThroughTheWeekAndPaysOnceADay) {
    setVeteran();
    boot();
    // Each pair is a currency and an amount: 1 pays gold, 2 pays diamonds. Day 3, for example,
    // pays 10 diamonds.
    const int rewards[7][2] = {{1, 1000}, {1, 2000}, {2, 10}, {1, 4000}, {2, 20}, {1, 8000}, {2, 50}};
    // Nine days rather than seven, to cover the wrap: day 7 falls on the first card again and day
    // 8 on the second.
    for (int day = 0; day < 9; ++day) {
        SCOPED_TRACE(day);
        // The screen may already be open after boot; later rounds find it closed, because each one
        // ends by leaving it.
        if (!UISevenDayLoad::instance()) {
            UIControlLevel::instance()->createSevenDayLoad();
            frames(1);
        }
        ASSERT_NE(UISevenDayLoad::instance(), nullptr);
        const int today = day % 7;
        EXPECT_EQ(UISevenDayLoad::bonusIndex, today);
        for (int i = 0; i < 7; ++i) {
            const std::string card = kSeven + "Day" + std::to_string(i + 1);
            // Cards after today are shaded and cards before it carry the claimed mark; today's
            // card has neither until it is tapped. On day 7 the marks of the past week are
            // therefore gone.
            EXPECT_EQ(active(card + "/shade"), i > today) << i;
            EXPECT_EQ(active(card + "/state"), i < today) << i;
        }
        const int gold = GameData::goldNum, diamonds = GameData::diamondNum;
        const std::string card = kSeven + "Day" + std::to_string(today + 1);
        tap(card);
        const int paid = rewards[today][1];
        EXPECT_EQ(GameData::goldNum, gold + (rewards[today][0] == 1 ? paid : 0));
        EXPECT_EQ(GameData::diamondNum, diamonds + (rewards[today][0] == 1 ? 0 : paid));
        // What is stored is the day number of the last claim, not a count and not wrapped to the
        // week: 0 after the first claim and 8 after the ninth. That is why the saved key is read
        // with a default of -1, which sets day 0 apart from a missing value.
        EXPECT_EQ(Platform::GetBonusAlreadyGot(), day);
        EXPECT_EQ(PlayerPrefs::getInt("BonusCount", -1), day);
        EXPECT_TRUE(active(card + "/state"));
        // The card stays enabled after the claim, otherwise tap itself would fail; the refusal to
        // pay comes from the handler.
        tap(card);  // a second tap the same day pays nothing
        EXPECT_EQ(GameData::goldNum, gold + (rewards[today][0] == 1 ? paid : 0));
        EXPECT_EQ(GameData::diamondNum, diamonds + (rewards[today][0] == 1 ? 0 : paid));
        tap(kSeven + "btnExit");
        frames(1);
        // Reopened the same day: the claimed days and no day to claim.
        UIControlLevel::instance()->createSevenDayLoad();
        frames(1);
        // -1 means that no card can be claimed now.
        EXPECT_EQ(UISevenDayLoad::bonusIndex, -1);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(button(kSeven + "Day" + std::to_string(i + 1))->isEnabled(), i <= today) << i;
        EXPECT_TRUE(UISevenDayLoad::lookIsGetRewrad());
        EXPECT_EQ(UISevenDayLoad::bonusIndex, -1) << "the query changes nothing";
        tap(kSeven + "btnExit");
        frames(1);
        // The day moves on only after the same-day checks and once the screen is closed, so the
        // next round opens it on the new date.
        setDay(day + 1);
    }
}

TEST_F(ShopTest, TheOfferStaysOffButReadsItsPurchaseFlags) {
    boot();
    auto robot = PlayerRobotData::getPlayerRobotData(UISalesPromotion::playerRobotId);
    ASSERT_NE(robot, nullptr);
    // Marks the offer's robot as owned in memory only; Init must then derive the purchase flag
    // from that state.
    robot->buyState = 1;
    UISalesPromotion::Init();
    EXPECT_EQ(PlayerPrefs::getInt(UISalesPromotion::purchaseKey(3), 0), 1);
    // Checks for the key itself, because reading it with a default of 0 could not tell an
    // unwritten flag from a stored 0.
    EXPECT_FALSE(PlayerPrefs::hasKey(UISalesPromotion::purchaseKey(2)));
    EXPECT_FALSE(UISalesPromotion::isStartSalePromotion);
    EXPECT_FALSE(UISalesPromotion::isEndSalePromotion);
    EXPECT_FALSE(active("UI Root/UIMain/Buttons/btnTaskDay"));
    EXPECT_EQ(at("UI Root/UIMain/Buttons/btnLoadSevenDay")->getComponent<UIAnchor>()->referencePosition(),
              Vector3(327, 180, 0));
    // The teaser closes itself at once.
    UIControlLevel::instance()->createSalePush();
    frames(2);
    EXPECT_EQ(UISalePush::Instance(), nullptr);
    // The countdown of a window reads hours:minutes:seconds.
    UISalesPromotion::currentGiftPackageIndex = 0;
    // The window lasts 48 hours from its start, so this one ends at 1000 + 172800 = 173800. The
    // time passed in is 11109 seconds before that, which is 3 hours, 5 minutes and 9 seconds. At
    // 999 the window has not begun and the text is empty.
    UISalesPromotion::giftPackageStartTime[0] = 1000;
    EXPECT_EQ(UISalesPromotion::timeLeftText(1000 + 48 * 3600 - (3 * 3600 + 5 * 60 + 9)), "03:05:09");
    EXPECT_EQ(UISalesPromotion::timeLeftText(999), "");
    // The start time is static and would outlive this test, so the slot is put back to 0.
    UISalesPromotion::giftPackageStartTime[0] = 0;
}
