/*
 * Keeps the purchase flags and start times of the gift packages, draws the one at
 * currentGiftPackageIndex and counts its window down. That state is static, so it outlives the
 * panel. Init reads the flags from PlayerPrefs, setOverGiftPackagePurchase writes flags and start
 * times, and timeLeftText turns them into the countdown that update polls. An empty countdown
 * makes update run Init and close the panel. The teaser asks Init and running() at its start, and
 * its sale button leaves the result panels for the Main scene.
 */
#include "menus/UISalesPromotion.h"

#include <cstdio>

#include "battle_kit/PlayDisplay.h"
#include "battle_ui/UIPlayFail.h"
#include "battle_ui/UIPlaySuccess.h"
#include "core/Fields.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/platform/DateTimeControl.h"
#include "foundation/platform/FlurryRecordControl.h"
#include "foundation/platform/Platform.h"
#include "foundation/state/GameData.h"
#include "menus/MenuPanels.h"
#include "menus/MenuWidgets.h"
#include "platform/PlayerPrefs.h"

using namespace hv;

HV_REGISTER_COMPONENT(UISalesPromotion);
HV_REGISTER_COMPONENT(UISalePush);

namespace {
// Widened to 64 bits before the multiplication; hours(48) is 172800 seconds.
constexpr std::int64_t hours(int h) { return static_cast<std::int64_t>(h) * UISalesPromotion::SECONDSOFHOUR; }

using Goods = UISalesPromotion::SellGoodsType;
// Both tables are indexed by package, counted from 0. show() skips the sale picture of a robot
// package, so the third name is not drawn.
const char* const salePictureSpriteName[3] = {"diamond_03", "diamond_06", "NULL"};
const char* const giftPictureSpriteName[3] = {"gold3", "DD", "diamond_06"};

bool packageIndexValid(int i) { return i >= 0 && i < UISalesPromotion::giftPackageCount; }

// The value must not be negative; timeLeftText ensures that by rejecting a time past the end.
std::string twoDigits(std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }
}  // namespace

const std::array<UISalesPromotion::GiftPackage, 3> UISalesPromotion::giftPackages = {{
    {70, 4.99f, Goods::Diamond, 400, Goods::Gold, 5000, true, hours(48)},
    {70, 19.99f, Goods::Diamond, 700, Goods::Missile, 1000, true, hours(48)},
    {70, 49.99f, Goods::Robot, 2000, Goods::Diamond, 2200, true, hours(72)},
}};

// Purchase keys count packages from 1 and start-time keys from 0: the second package has its flag
// under number 2 and its start under index 1. Both name saved data, so a changed spelling would
// lose stored progress.
std::string UISalesPromotion::purchaseKey(int number) { return "ISOVERGIFTPACKAGEPURCHASE" + std::to_string(number); }
std::string UISalesPromotion::startTimeKey(int index) { return "GIFTPACKAGESTARTTIME" + std::to_string(index); }

UISalesPromotion* UISalesPromotion::Instance() { return MenuPanels::get<UISalesPromotion>(MenuPanel::SalesPromotion); }

// A key not saved yet leaves the flag in memory as it is. A flag of 0 is raised and saved when the
// player owns the package's item, and timeLeftText then gives no countdown for it. Package 0 holds
// diamonds and gold, so there is no item to look up.
void UISalesPromotion::Init() {
    for (int i = 0; i < giftPackageCount; ++i) {
        const std::string key = purchaseKey(i + 1);
        if (PlayerPrefs::hasKey(key)) isOverGiftPackagePurchase[static_cast<size_t>(i)] = PlayerPrefs::getInt(key);
        int& flag = isOverGiftPackagePurchase[static_cast<size_t>(i)];
        bool owned = false;
        if (i == 1) {
            auto w = PlayerWeaponData::getPlayerWeaponData(playerMissileId);
            owned = w && w->weaponBuyState == WeaponBuyState::IsBuy;
        } else if (i == 2) {
            auto r = PlayerRobotData::getPlayerRobotData(playerRobotId);
            owned = r && r->buyState == static_cast<int>(WeaponBuyState::IsBuy);
        }
        if (flag == 0 && owned) {
            flag = 1;
            PlayerPrefs::setInt(key, 1);
        }
    }
    isStartSalePromotion = false;
}

// The index counts from 1, so as a plain subscript it names the following package. Buying package
// 1 at time 1000 sets start 1 to 1000 and start 2 to 1000 + 172800 = 173800, the end of the second
// window, and the loop saves both. Buying package 2 sets and saves start 2 alone; package 3 has no
// successor.
void UISalesPromotion::setOverGiftPackagePurchase(int index) {
    if (index < 1 || index > giftPackageCount) return;
    isOverGiftPackagePurchase[static_cast<size_t>(index - 1)] = 1;
    PlayerPrefs::setInt(purchaseKey(index), 1);
    if (index > 2) return;
    const std::int64_t now = DateTimeControl::getNowTimeSeconds();
    giftPackageStartTime[static_cast<size_t>(index)] = now;
    if (index == 1) giftPackageStartTime[2] = now + giftPackages[1].timeLimit;
    for (int i = index; i < giftPackageCount; ++i)
        PlayerPrefs::setString(startTimeKey(i), std::to_string(giftPackageStartTime[static_cast<size_t>(i)]));
}

std::string UISalesPromotion::timeLeftText(std::int64_t now) {
    const int i = currentGiftPackageIndex;
    if (!packageIndexValid(i)) return {};
    const std::int64_t start = giftPackageStartTime[static_cast<size_t>(i)];
    const std::int64_t end = start + giftPackages[static_cast<size_t>(i)].timeLimit;
    // Both ends belong to the window: at now == end the text is "00:00:00", one second later it is
    // empty.
    if (isOverGiftPackagePurchase[static_cast<size_t>(i)] == 1 || now < start || now > end) return {};
    const std::int64_t left = end - now;
    // With 3661 seconds left: 3661 / 3600 = 1, 3661 % 3600 / 60 = 1 and 3661 % 60 = 1, so
    // "01:01:01".
    return twoDigits(left / 3600) + ":" + twoDigits(left % 3600 / 60) + ":" + twoDigits(left % 60);
}

void UISalesPromotion::fields(Fields& f) {
    f("btnPurchase", btnPurchase);
    f("btnExit", btnExit);
    f("nowPrice", nowPrice);
    f("ADFree", ADFree);
    f("saleParent", saleParent);
    f("salePicture", salePicture);
    f("saleGoodsNum", saleGoodsNum);
    f("saleGoodsType", saleGoodsType);
    f("giftPicture", giftPicture);
    f("giftGoodsNum", giftGoodsNum);
    f("giftGoodsType", giftGoodsType);
    f("saleRobotParent", saleRobotParent);
    f("saleRobotGoodsNum", saleRobotGoodsNum);
    f("saleRobotGoodsType", saleRobotGoodsType);
    f("timeShow", timeShow);
}

void UISalesPromotion::awake() {
    MenuPanels::set(MenuPanel::SalesPromotion, this);
    menu::bind(btnPurchase.get(), [this](GameObject*) { OnClickPurchase(); });
    menu::bind(btnExit.get(), [this](GameObject*) { OnClickExit(); });
    menu::addSound(btnPurchase.get());
    menu::addSound(btnExit.get());
    FlurryRecordControl::FlurryRecord(FlurryTitleID::LTO, 0, 0);
    show();
}

void UISalesPromotion::show() {
    const int i = currentGiftPackageIndex;
    if (!packageIndexValid(i)) return;
    const GiftPackage& p = giftPackages[static_cast<size_t>(i)];
    menu::setText(nowPrice.get(), std::to_string(static_cast<int>(p.offInfo)) + "% off Only " + menu::priceText(p.nowPrice) + "$");
    menu::setActive(ADFree.get(), p.isADFree);
    // A robot has its own group of widgets, so one parent is shown and the other hidden, and the
    // number and type marker go to the shown group.
    const bool robot = p.saleGoodsType == Goods::Robot;
    menu::setActive(saleRobotParent.get(), robot);
    menu::setActive(saleParent.get(), !robot);
    menu::setText(robot ? saleRobotGoodsNum.get() : saleGoodsNum.get(), std::to_string(p.saleGoodsNum));
    menu::setActive(robot ? saleRobotGoodsType.get() : saleGoodsType.get(), robot || p.saleGoodsType == Goods::Missile);
    if (!robot) menu::setSprite(salePicture.get(), salePictureSpriteName[i]);
    menu::setSprite(giftPicture.get(), giftPictureSpriteName[i]);
    menu::setText(giftGoodsNum.get(), std::to_string(p.giftGoodsNum));
    menu::setActive(giftGoodsType.get(), p.giftGoodsType == Goods::Robot || p.giftGoodsType == Goods::Missile);
}

void UISalesPromotion::update() {
    if (Time::frameCount() % 20 != 0) return;
    std::string left = timeLeftText(DateTimeControl::getNowTimeSeconds());
    if (!left.empty()) {
        menu::setText(timeShow.get(), left);
        return;
    }
    // Init clears isStartSalePromotion, so running() is false after it and the panel closes.
    Init();
    if (!running()) OnClickExit();
}

void UISalesPromotion::OnClickExit() {
    MenuPanels::clear(MenuPanel::SalesPromotion);
    destroy(&gameObject());
    // UIShop::showSalePush disables the shop beneath this panel, so closing has to switch it on
    // again.
    MenuPanels::enableUI(MenuPanel::Main);
    MenuPanels::enableUI(MenuPanel::Shop);
}

// ---- the teaser

UISalePush* UISalePush::Instance() { return MenuPanels::get<UISalePush>(MenuPanel::SalePush); }

void UISalePush::fields(Fields& f) {
    f("btnExit", btnExit);
    f("btnSale", btnSale);
}

void UISalePush::awake() {
    MenuPanels::set(MenuPanel::SalePush, this);
    menu::bind(btnExit.get(), [this](GameObject*) { OnClickExit(); });
    menu::bind(btnSale.get(), [this](GameObject*) { OnClickSale(); });
    menu::addSound(btnExit.get());
    menu::addSound(btnSale.get());
}

void UISalePush::start() {
    UISalesPromotion::Init();
    if (!UISalesPromotion::running()) close();
}

// The teaser stays as long as a success or failure panel exists.
void UISalePush::update() {
    if (!UIPlaySuccess::instance() && !UIPlayFail::instance()) close();
}

void UISalePush::close() {
    MenuPanels::clear(MenuPanel::SalePush);
    destroy(&gameObject());
}

void UISalePush::OnClickExit() { close(); }

void UISalePush::OnClickSale() {
    Platform::HideFeatureView();
    GameData::gameUIName = UIName::FlashSale;
    close();
    if (UIPlaySuccess* s = UIPlaySuccess::instance()) destroy(&s->gameObject());
    if (UIPlayFail* f = UIPlayFail::instance()) destroy(&f->gameObject());
    if (PlayDisplay* d = PlayDisplay::instance()) d->transform().setParent(nullptr);
    SceneManager::loadScene("Main");
}
