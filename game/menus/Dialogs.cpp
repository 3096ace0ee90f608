/*
 * Runs the small dialogs from opening to closing. All but the plain backdrop wire their buttons
 * and take a slot in MenuPanels, through which other screens reach them; closing one destroys its
 * object and gives input back to whatever lies underneath. That hand-back differs: settings and
 * the prompt go through UIControlLevel, credits re-enable the settings, the exit dialog re-enables
 * the main menu, and the rate dialog calls the victory panel. Settings and the prompt also open
 * the overlay camera's cover on awake, so their closing paths have to deal with it.
 */
#include "menus/Dialogs.h"

#include "battle_ui/UIPlaySuccess.h"
#include "core/Fields.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "foundation/platform/FlurryRecordControl.h"
#include "foundation/platform/Platform.h"
#include "foundation/state/GameData.h"
#include "input/Input.h"
#include "menus/MenuPanels.h"
#include "menus/MenuWidgets.h"
#include "menus/OnGUICameraControl.h"
#include "menus/UIControlLevel.h"
#include "platform/Application.h"

using namespace hv;

HV_REGISTER_COMPONENT(UISetting);
HV_REGISTER_COMPONENT(UICredits);
HV_REGISTER_COMPONENT(UIExit);
HV_REGISTER_COMPONENT(UIRate);
HV_REGISTER_COMPONENT(UIPromptInfo);
HV_REGISTER_COMPONENT(UIShowFullScreenSmall);

namespace {
// Runs during static initialisation and registers the settings dialog's switches by slot. The
// credits dialog depends on it: on closing it calls MenuPanels::enableUI for the Setting slot
// without touching UISetting itself. The bool only gives the lambda a place to run.
const bool registered = [] {
    MenuPanels::setSwitches<UISetting>(MenuPanel::Setting);
    return true;
}();

OnGUICameraControl* overlay() { return OnGUICameraControl::Instance(); }

// Hands input back to the screen below a closing dialog; does nothing when no UIControlLevel
// exists.
void factoryEnableUI() {
    if (UIControlLevel* f = UIControlLevel::instance()) f->enableUI();
}
}  // namespace

// ---- settings

UISetting* UISetting::instance() { return MenuPanels::get<UISetting>(MenuPanel::Setting); }

void UISetting::fields(Fields& f) {
    f("btnExit", btnExit);
    f("btnMusic", btnMusic);
    f("btnSound", btnSound);
    f("btnCredits", btnCredits);
    f("btnNotification", btnNotification);
}

void UISetting::awake() {
    MenuPanels::set(MenuPanel::Setting, this);
    menu::bindWithSound(btnExit.get(), [this] { OnClickExit(); });
    menu::bindWithSound(btnMusic.get(), [this] { OnClickMusic(); });
    menu::bindWithSound(btnSound.get(), [this] { OnClickSound(); });
    menu::bindWithSound(btnCredits.get(), [this] { OnClickCredits(); });
    menu::bindWithSound(btnNotification.get(), [this] { OnClickNotification(); });
    if (OnGUICameraControl* o = overlay()) o->OpenHideUpboxSmall();
    init();
}

// Reads the stored flags afresh instead of tracking clicks, so each toggle handler changes
// GameData first and then calls this to redraw all three switches.
void UISetting::init() {
    menu::setSprite(menu::childSprite(btnMusic.get(), "music"), GameData::isMusicOpen ? "Sound_Kai" : "Sound_Guan");
    menu::setSprite(menu::childSprite(btnSound.get(), "sound"), GameData::isSoundOpen ? "Sound_Kai" : "Sound_Guan");
    menu::setSprite(menu::childSprite(btnNotification.get(), "Background"), GameData::isNotificationOpen ? "on" : "off");
}

void UISetting::disableUI() {
    for (auto* b : {&btnExit, &btnMusic, &btnSound, &btnCredits, &btnNotification}) menu::setEnabled(b->get(), false);
}

void UISetting::enableUI() {
    for (auto* b : {&btnExit, &btnMusic, &btnSound, &btnCredits, &btnNotification}) menu::setEnabled(b->get(), true);
}

void UISetting::OnClickMusic() {
    if (GameData::isMusicOpen) GameData::CloseMusic();
    else GameData::OpenMusic();
    init();
}

void UISetting::OnClickSound() {
    if (GameData::isSoundOpen) GameData::CloseSound();
    else GameData::OpenSound();
    init();
}

void UISetting::OnClickNotification() {
    if (GameData::isNotificationOpen) GameData::CloseNotification();
    else GameData::OpenNotification();
    init();
}

// The settings stay open beneath the credits with their buttons off, so they cannot be pressed
// through them; UICredits::OnClickExit switches them on again.
void UISetting::OnClickCredits() {
    disableUI();
    if (UIControlLevel* f = UIControlLevel::instance()) f->createCredits();
}

void UISetting::OnClickExit() {
    if (OnGUICameraControl* o = overlay()) o->HideHideUpboxSmall();
    destroy(&gameObject());
    factoryEnableUI();
}

// Gives up the slot and the cover but leaves the object alone, unlike OnClickExit, which destroys
// it and re-enables the screen below.
void UISetting::Destroy() {
    MenuPanels::clear(MenuPanel::Setting);
    if (OnGUICameraControl* o = overlay()) o->HideHideUpboxSmall();
}

// ---- credits

void UICredits::fields(Fields& f) { f("btnExit", btnExit); }

void UICredits::awake() {
    Singleton<UICredits>::awake();
    // The singleton's awake decides which copy is the instance; a duplicate must not take the slot
    // from it.
    if (Instance() == this) MenuPanels::set(MenuPanel::Credits, this);
}

void UICredits::start() { menu::bindWithSound(btnExit.get(), [this] { OnClickExit(); }); }

void UICredits::OnClickExit() {
    destroy(&gameObject());
    MenuPanels::enableUI(MenuPanel::Setting);
}

// ---- exit dialog

UIExit* UIExit::instance() { return MenuPanels::get<UIExit>(MenuPanel::Exit); }

void UIExit::fields(Fields& f) {
    f("btnExit", btnExit);
    f("btnBack", btnBack);
    f("btnMoreGames", btnMoreGames);
    f("titlePosition", titlePosition);
    f("buttonPosioton", buttonPosioton);
    f("spriteBack", spriteBack);
}

void UIExit::awake() {
    menu::bindWithSound(btnExit.get(), [this] { OnCilckExit(); });
    menu::bindWithSound(btnBack.get(), [this] { OnClickBack(); });
    menu::bindWithSound(btnMoreGames.get(), [this] { OnClickMoreGames(); });
    if (UISprite* back = spriteBack.get()) back->setAlpha(0.5f);
    Platform::ShowFullScreenExitSmall();
    // The callback captures this, so the token has to be given back before the dialog dies;
    // unregister does that on each way out.
    if (Platform* p = Platform::Instance()) actionToken_ = p->RegisterFullScreenExitClosedListener([this] { OnClcikBackShow(); });
    MenuPanels::set(MenuPanel::Exit, this);
    createdFrame_ = Time::frameCount();
}

void UIExit::update() {
    // The press that opened the dialog is not also the one that closes it.
    if (Input::getKeyDown(KeyCode::Escape) && Time::frameCount() != createdFrame_) OnClickBack();
}

// Covers destruction by a route other than the buttons. After a button has already unregistered,
// the token is 0 and this call does nothing.
void UIExit::onDestroy() { unregister(); }

void UIExit::unregister() {
    if (actionToken_ == 0) return;
    if (Platform* p = Platform::Instance()) p->UnRegisterFullScreenExitClosedListener(actionToken_);
    actionToken_ = 0;
}

void UIExit::OnCilckExit() {
    unregister();
    Application::quit();
}

void UIExit::OnClickBack() {
    // Unregistering comes first: OnClickBack is also the closed callback, so a close report raised
    // by hiding the view on the next line would otherwise run the whole method a second time.
    unregister();
    Platform::HideFullScreenSmall();
    MenuPanels::clear(MenuPanel::Exit);
    MenuPanels::enableUI(MenuPanel::Main);
    destroy(&gameObject());
}

void UIExit::OnClickMoreGames() {
    FlurryRecordControl::FlurryRecord(FlurryTitleID::View, 0, 0);
    Platform::ShowMoreGames();
}

void UIExit::Destroy() { MenuPanels::clear(MenuPanel::Exit); }

// ---- rate dialog

UIRate* UIRate::Instance() { return MenuPanels::get<UIRate>(MenuPanel::Rate); }

void UIRate::fields(Fields& f) {
    f("btnRate", btnRate);
    f("btnExit", btnExit);
}

// Takes over no input itself; the victory panel has switched its own buttons off, and OnClickExit
// gives them back.
void UIRate::awake() {
    menu::bindWithSound(btnRate.get(), [this] { OnClickRate(); });
    menu::bindWithSound(btnExit.get(), [this] { OnClickExit(); });
    MenuPanels::set(MenuPanel::Rate, this);
}

void UIRate::OnClickRate() { Platform::Rating(); }

void UIRate::OnClickExit() {
    MenuPanels::clear(MenuPanel::Rate);
    destroy(&gameObject());
    // The victory panel switched its buttons off for the dialog: hand them back.
    if (UIPlaySuccess* victory = UIPlaySuccess::instance()) {
        // During the new player's lesson the victory panel resumes the lesson instead of switching
        // all its buttons on.
        if (victory->isNewPlayerLead)
            victory->newPlayerLead();
        else
            victory->enabledUI();
    }
}

void UIRate::Destroy() { MenuPanels::clear(MenuPanel::Rate); }

// ---- prompt

UIPromptInfo* UIPromptInfo::instance() { return MenuPanels::get<UIPromptInfo>(MenuPanel::PromptInfo); }

void UIPromptInfo::fields(Fields& f) {
    f("btWatchAd", btWatchAd);
    f("btnExit", btnExit);
    f("btnShop", btnShop);
    f("promptInfo", promptInfo);
}

void UIPromptInfo::awake() {
    MenuPanels::set(MenuPanel::PromptInfo, this);
    menu::bindWithSound(btnExit.get(), [this] { OnClickExit(); });
    menu::bindWithSound(btnShop.get(), [this] { OnClickShop(); });
    if (OnGUICameraControl* o = overlay()) o->OpenHideUpboxSmall();
    // strInfo is read once, here, so an opener has to set it before the prompt is created; a later
    // change does not reach an open prompt.
    menu::setText(promptInfo.get(), strInfo);
    // invoke finds its target by name, so the name has to be bound before the timer below is
    // started.
    bindInvoke("DestroySelf", [this] { DestroySelf(); });
    // A refusal over grade cannot be solved by buying, so the shop button is hidden and the prompt
    // closes itself after 1.5 seconds. The case is recognised by comparing the text, so the opener
    // must use strGradeInfo itself.
    if (strInfo == UIControlLevel::strGradeInfo) {
        menu::setActive(btnShop.get(), false);
        invoke("DestroySelf", 1.5f);
    }
}

// Decides whether the cover may go with the prompt, since an upgrade dialog still open underneath
// needs it. With true, used by the buttons, only an open weapon upgrade keeps it; with false, used
// by the timer, a special equipment or robot upgrade keeps it too.
void UIPromptInfo::hideCover(bool unlessWeaponUpgrade) {
    OnGUICameraControl* o = overlay();
    if (!o) return;
    if (unlessWeaponUpgrade) {
        if (!MenuPanels::isOpen(MenuPanel::WeaponUpgrade)) o->HideHideUpboxSmall();
        return;
    }
    if (!MenuPanels::isOpen(MenuPanel::SpecialEquipUpgrade) && !MenuPanels::isOpen(MenuPanel::WeaponUpgrade) &&
        !MenuPanels::isOpen(MenuPanel::RobotUpgrade))
        o->HideHideUpboxSmall();
}

void UIPromptInfo::DestroySelf() {
    // The timer can fire after the prompt has given up its slot or a newer prompt has taken it;
    // only the current holder may close itself and touch the shared cover.
    if (instance() != this) return;
    hideCover(false);
    destroy(&gameObject());
    MenuPanels::clear(MenuPanel::PromptInfo);
    // The screen that refused gets its buttons back, as when the prompt is closed by hand.
    if (!MenuPanels::isOpen(MenuPanel::Shop)) factoryEnableUI();
}

void UIPromptInfo::OnClickExit() {
    hideCover(true);
    MenuPanels::clear(MenuPanel::PromptInfo);
    destroy(&gameObject());
    // An open shop keeps the input; otherwise the screen below would become clickable through it.
    if (!MenuPanels::isOpen(MenuPanel::Shop)) factoryEnableUI();
}

// Closes like OnClickExit but leaves the screen below switched off, because the shop opens over
// it.
void UIPromptInfo::OnClickShop() {
    hideCover(true);
    MenuPanels::clear(MenuPanel::PromptInfo);
    destroy(&gameObject());
    if (UIControlLevel* f = UIControlLevel::instance()) f->createShop();
}

void UIPromptInfo::rewardAd() {
    menu::freeGrant("UIPromptInfo.rewardAd", 1000, 50);
    // The refresh follows the grant so that the player panel shows the new amounts.
    MenuPanels::refresh(MenuPanel::PlayerInfo);
    OnClickExit();
}

void UIPromptInfo::Destroy() { MenuPanels::clear(MenuPanel::PromptInfo); }

// ---- backdrop of the small full-screen view

void UIShowFullScreenSmall::fields(Fields& f) {
    f("isShowFullScreenSmalling", isShowFullScreenSmalling);
    f("spriteBack", spriteBack);
}

void UIShowFullScreenSmall::awake() {
    // Half transparent, so the menu stays visible but dimmed behind the platform's view.
    if (UISprite* back = spriteBack.get()) back->setAlpha(0.5f);
    Platform::ShowFullScreenSmall();
}
