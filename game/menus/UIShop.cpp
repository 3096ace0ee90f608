/*
 * Shows the gold and diamond packs in two tabs and sells a gold pack in two steps. initButtonShop
 * draws the page from currentType and isOpenAdvertisement, so the tab handlers change those first
 * and then call it. A click on a gold pack checks the offer, disables the shop, stores the pack in
 * currentPriceGold and opens the confirmation. The confirmation reads the pack back through
 * UIShop::instance(), makes the sale, and enables the shop again on both of its buttons.
 */
#include "menus/UIShop.h"

#include <string>

#include "base/Log.h"
#include "core/Fields.h"
#include "core/Registry.h"
#include "foundation/platform/FlurryRecordControl.h"
#include "foundation/platform/Platform.h"
#include "foundation/state/GameData.h"
#include "menus/MenuPanels.h"
#include "menus/MenuWidgets.h"
#include "menus/OnGUICameraControl.h"
#include "menus/Purchase.h"
#include "menus/UIControlLevel.h"
#include "menus/UISalesPromotion.h"

using namespace hv;

HV_REGISTER_COMPONENT(UIShop);
HV_REGISTER_COMPONENT(UIPurchaseGold);

namespace {
// The lambda runs once during static initialisation; the bool exists to carry that call.
const bool registered = [] {
    MenuPanels::setSwitches<UIShop>(MenuPanel::Shop);
    return true;
}();

// May be null, so callers test the result before using it.
UIControlLevel* factory() { return UIControlLevel::instance(); }

// A gold pack as a sale: its gold for its price in whole diamonds, with no Store event (the shop
// reports the pack's choice under Charge).
hangar::Offer goldPackOffer(const PriceGoldStruct& pack) { return {MoneyType::Diamond, menu::wholePrice(pack.price)}; }

// The first COMMODITY_QUANTITY buttons of a pack list.
template <class F>
void forPacks(std::vector<Ref<UIButton>>& list, F f) {
    // Stops at the shorter of the list and COMMODITY_QUANTITY: with eight buttons, the seventh and
    // eighth are not visited. An unset reference reaches f as null, so f has to cope with that.
    for (size_t i = 0; i < list.size() && i < static_cast<size_t>(UIShop::COMMODITY_QUANTITY); ++i) f(list[i].get(), i);
}
}  // namespace

UIShop* UIShop::instance() { return MenuPanels::get<UIShop>(MenuPanel::Shop); }

void UIShop::fields(Fields& f) {
    f("btnExit", btnExit);
    f("btnDiamond", btnDiamond);
    f("btnGold", btnGold);
    f("btnAdvertisement", btnAdvertisement);
    f("btnShopDiamonds", btnShopDiamonds);
    f("btnShopGolds", btnShopGolds);
    f("btnDiamondControl", btnDiamondControl);
    f("btnGoldControl", btnGoldControl);
}

void UIShop::awake() {
    MenuPanels::set(MenuPanel::Shop, this);
    menu::bind(btnExit.get(), [this](GameObject*) { OnClickExit(); });
    menu::bind(btnGold.get(), [this](GameObject*) { OnClickGold(); });
    menu::bind(btnDiamond.get(), [this](GameObject*) { OnClickDiamond(); });
    menu::bind(btnAdvertisement.get(), [this](GameObject*) { OnClickAdvertisement(); });
    for (auto& b : btnShopDiamonds) menu::bind(b.get(), [this](GameObject*) { OnClickButtonDiamonds(); });
    for (auto& b : btnShopGolds) menu::bind(b.get(), [this](GameObject* go) { OnClickButtonGlods(go); });
    menu::addSound(btnAdvertisement.get());
    menu::addSound(btnExit.get());
    for (auto& b : btnShopDiamonds) menu::addSound(b.get());
    menu::addSound(btnGold.get(), menu::ClickSound::Tag);
    menu::addSound(btnDiamond.get(), menu::ClickSound::Tag);
    for (auto& b : btnShopGolds) menu::addSound(b.get(), menu::ClickSound::Tag);

    // The advertisement page is not remembered between openings, unlike currentType, which is
    // static.
    isOpenAdvertisement = false;
    // The price rows must be loaded before initButtonShop, which writes them into the pack labels.
    priceDiamonds = PriceDiamondData::getShopPriceData();
    priceGolds = PriceGoldData::getPriceGoldDatas();
    initButtonShop();
    if (OnGUICameraControl* o = OnGUICameraControl::Instance()) o->OpenHideUpboxBig();
    Platform::HideFeatureView();
    // Comes after initButtonShop, which sets this button's enabled state but not whether it is
    // shown.
    menu::setActive(btnAdvertisement.get(), false);
    startCoroutine(showSalePush());
}

// Waits one frame, so the check runs after awake has finished. Init clears isStartSalePromotion,
// so running() is false right after it and the coroutine ends there, with the shop left enabled.
Coroutine UIShop::showSalePush() {
    co_await nextFrame();
    if (!GameData::isShowShopSalePush) co_return;
    UISalesPromotion::Init();
    if (!UISalesPromotion::running()) co_return;
    if (UIControlLevel* f = factory()) f->createSalesPromotion();
    GameData::setCloseShowShopSalePush();
    disableUI();
}

// Picks one of three pages. With the advertisement page open both pack groups are hidden and both
// tabs can be clicked. Otherwise MoneyType::Diamond gives the diamond tab and any other value the
// gold tab. The tab on show is disabled, so it cannot be chosen twice.
void UIShop::initButtonShop() {
    const bool diamond = !isOpenAdvertisement && currentType == MoneyType::Diamond;
    const bool gold = !isOpenAdvertisement && !diamond;
    menu::setActive(btnGoldControl.get(), gold);
    menu::setActive(btnDiamondControl.get(), diamond);
    menu::setEnabled(btnAdvertisement.get(), !isOpenAdvertisement);
    menu::setEnabled(btnDiamond.get(), !diamond);
    menu::setEnabled(btnGold.get(), !gold);
    menu::setSprite(menu::childSprite(btnDiamond.get(), "Background"), diamond ? "ZuanShi_XuanZhong" : "ZuanShi");
    menu::setSprite(menu::childSprite(btnGold.get(), "Background"), gold ? "Gold_XuanZhong" : "Gold");

    for (size_t i = 0; i < btnShopDiamonds.size(); ++i) {
        // The first missing row ends the loop: if row 2 is empty, cells 0 and 1 are filled and the
        // cells from 2 on keep their labels. The gold list below works the same way.
        if (i >= priceDiamonds.size() || !priceDiamonds[i]) break;
        menu::setText(menu::childLabel(btnShopDiamonds[i].get(), "priceNum"), "$ " + menu::priceText(priceDiamonds[i]->price));
        menu::setText(menu::childLabel(btnShopDiamonds[i].get(), "obtainNum"), std::to_string(priceDiamonds[i]->getDiamondNum));
    }
    for (size_t i = 0; i < btnShopGolds.size(); ++i) {
        if (i >= priceGolds.size() || !priceGolds[i]) break;
        menu::setText(menu::childLabel(btnShopGolds[i].get(), "priceNum"), menu::priceText(priceGolds[i]->price));
        menu::setText(menu::childLabel(btnShopGolds[i].get(), "obtainNum"), std::to_string(priceGolds[i]->getGoldNum));
    }
}

void UIShop::setPacks(bool on) {
    forPacks(btnShopDiamonds, [on](UIButton* b, size_t) { menu::setEnabled(b, on); });
    forPacks(btnShopGolds, [on](UIButton* b, size_t) { menu::setEnabled(b, on); });
}

void UIShop::disableUI() {
    menu::setEnabled(btnExit.get(), false);
    menu::setEnabled(btnAdvertisement.get(), false);
    menu::setEnabled(btnDiamond.get(), false);
    menu::setEnabled(btnGold.get(), false);
    setPacks(false);
}

void UIShop::enableUI() {
    menu::setEnabled(btnExit.get(), true);
    // Enabling the shop must not simply turn both tabs on: initButtonShop keeps the current one
    // off.
    initButtonShop();
    setPacks(true);
}

void UIShop::OnClickGold() {
    isOpenAdvertisement = false;
    currentType = MoneyType::Gold;
    initButtonShop();
}

void UIShop::OnClickDiamond() {
    isOpenAdvertisement = false;
    currentType = MoneyType::Diamond;
    initButtonShop();
}

void UIShop::OnClickAdvertisement() {
    isOpenAdvertisement = true;
    initButtonShop();
}

// Finds the pack by comparing the pressed object with each button's own object. The third button
// gives index 2, which is also its row in priceGolds and is reported as 3. An object that matches
// no button leaves index at -1 and the click is ignored.
void UIShop::OnClickButtonGlods(GameObject* button) {
    int index = -1;
    forPacks(btnShopGolds, [&](UIButton* b, size_t i) {
        // forPacks has no early exit, so the index < 0 test is what keeps the first match.
        if (index < 0 && b && &b->gameObject() == button) index = static_cast<int>(i);
    });
    if (index < 0) return;
    std::shared_ptr<PriceGoldStruct> pack =
        static_cast<size_t>(index) < priceGolds.size() ? priceGolds[static_cast<size_t>(index)] : nullptr;
    if (!pack) {
        Log::warning(str("shop: gold pack ", index + 1, " has no row in the gold price table; nothing is sold"));
        return;
    }
    // Asked here, before the confirmation opens, and again by the sale when it is confirmed.
    if (const hangar::Refusal refused = hangar::check(goldPackOffer(*pack)); refused != hangar::Refusal::None) {
        hangar::prompt(refused, MoneyType::Diamond);
        return;
    }
    disableUI();
    // Must be set before the confirmation is created, because UIPurchaseGold::awake reads the
    // price from it.
    currentPriceGold = pack;
    if (UIControlLevel* f = factory()) f->createPurchaseGold();
    FlurryRecordControl::FlurryRecord(FlurryTitleID::Charge, 0, index + 1);
}

void UIShop::OnClickExit() {
    MenuPanels::clear(MenuPanel::Shop);
    if (OnGUICameraControl* o = OnGUICameraControl::Instance()) o->HideHideUpboxBig();
    destroy(&gameObject());
    if (UIControlLevel* f = factory()) f->enableUI();
}

// Does the clean-up of OnClickExit without destroying the object.
void UIShop::Destroy() {
    MenuPanels::clear(MenuPanel::Shop);
    if (OnGUICameraControl* o = OnGUICameraControl::Instance()) o->HideHideUpboxBig();
    if (UIControlLevel* f = factory()) f->enableUI();
}

// ---- the confirmation

UIPurchaseGold* UIPurchaseGold::instance() { return MenuPanels::get<UIPurchaseGold>(MenuPanel::PurchaseGold); }

void UIPurchaseGold::fields(Fields& f) {
    f("btnExit", btnExit);
    f("btnSure", btnSure);
    f("diamondNumInfo", diamondNumInfo);
}

void UIPurchaseGold::awake() {
    MenuPanels::set(MenuPanel::PurchaseGold, this);
    menu::bind(btnExit.get(), [this](GameObject*) { OnClickExit(); });
    menu::bind(btnSure.get(), [this](GameObject*) { OnClickSure(); });
    UIShop* shop = UIShop::instance();
    // Uses the same wholePrice as goldPackOffer, so the number shown is the price in the offer.
    // With no shop or no pack the label keeps its text.
    if (shop && shop->currentPriceGold) menu::setText(diamondNumInfo.get(), std::to_string(menu::wholePrice(shop->currentPriceGold->price)));
}

void UIPurchaseGold::OnClickSure() {
    UIShop* shop = UIShop::instance();
    // The copied shared_ptr keeps the pack alive for the whole sale, whatever happens to
    // currentPriceGold.
    std::shared_ptr<PriceGoldStruct> pack = shop ? shop->currentPriceGold : nullptr;
    menu::setEnabled(btnSure.get(), false);  // one purchase per confirmation
    hangar::Refusal refused = hangar::Refusal::None;
    if (!pack) {
        Log::warning("gold purchase: no pack chosen; nothing is sold");
    } else {
        // The gold is added inside the callback handed to sell, so this method adds none itself; a
        // result of None means the sale went through.
        refused = hangar::sell(goldPackOffer(*pack), [&pack] { GameData::AddGold(pack->getGoldNum); });
        if (refused != hangar::Refusal::None)
            Log::info(str("gold purchase: ", menu::wholePrice(pack->price), " diamonds are not there to pay for ",
                          pack->getGoldNum, " gold; nothing is sold"));
    }
    MenuPanels::refresh(MenuPanel::PlayerInfo);
    MenuPanels::clear(MenuPanel::PurchaseGold);
    destroy(&gameObject());
    // Enabled whether the sale succeeded, was refused or had no pack; otherwise the shop would
    // stay locked after the dialog is gone.
    if (shop) shop->enableUI();
    // Over the shop, as a refusal at the pack itself shows.
    hangar::prompt(refused, MoneyType::Diamond);
}

void UIPurchaseGold::OnClickExit() {
    MenuPanels::clear(MenuPanel::PurchaseGold);
    if (UIShop* shop = UIShop::instance()) shop->enableUI();
    destroy(&gameObject());
}

// Frees the panel slot and, unlike OnClickExit, leaves the shop as it is.
void UIPurchaseGold::Destroy() { MenuPanels::clear(MenuPanel::PurchaseGold); }
