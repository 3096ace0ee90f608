/*
 * Brings the menu scene up and evens out panel scales. On start the kept services are reset for
 * the menus first, then the screen named by GameData::gameUIName is opened through the panel
 * factory. Separately, a panel with unequal axis scales is lifted out of the hierarchy, given one
 * scale and put back.
 */
#include "menus/MenuScene.h"

#include "battle/SmoothFollowPlayer.h"
#include "battle_ui/UIHintPanel.h"
#include "core/Fields.h"
#include "core/Registry.h"
#include "core/Transform.h"
#include "foundation/platform/DateTimeControl.h"
#include "foundation/platform/TaskControl.h"
#include "foundation/scene/PlayMusicControl.h"
#include "foundation/scene/SenceEffectControl.h"
#include "foundation/state/GameData.h"
#include "menus/MenuPanels.h"
#include "menus/OnGUICameraControl.h"
#include "menus/UIControlLevel.h"
#include "menus/UIMain.h"
#include "menus/UISalesPromotion.h"
#include "ui/UIWidget.h"

using namespace hv;

HV_REGISTER_COMPONENT(UIMainControl);
HV_REGISTER_COMPONENT(UIMyRoot);
HV_REGISTER_COMPONENT(SubPanelPosition);

void UIMainControl::fields(Fields& f) { f("houseSence", houseSence); }

void UIMainControl::start() {
    if (PlayMusicControl* music = PlayMusicControl::Instance()) music->PlayMusic();
    OnGUICameraControl::setActive(true);
    if (OnGUICameraControl* overlay = OnGUICameraControl::Instance()) overlay->init();
    if (SmoothFollowPlayer* camera = SmoothFollowPlayer::instance()) camera->setBackMain();
    if (SenceEffectControl* effects = SenceEffectControl::Instance()) effects->setMatUnlit();
    DateTimeControl::init();
    TaskControl::lookOverTaskState();
    UISalesPromotion::Init();
    UIHintPanel::setDestroy();
    // Comes before the switch because it acts on whatever panel is in the slot now; after
    // createMain it could hit the new menu.
    MenuPanels::destroy(MenuPanel::Main);

    UIControlLevel* f = UIControlLevel::instance();
    if (!f) return;
    // Only an empty reference is filled, so a factory that still has its scenery keeps it.
    if (!f->houseSence) f->houseSence = houseSence;
    switch (GameData::gameUIName) {
        case UIName::Robots: f->createRobotHouse(); break;
        case UIName::Levels: f->createChangeLevel(); break;
        case UIName::Play: f->createPlay(); break;
        case UIName::Loading: break;
        case UIName::FlashSale:
            // Set ahead of createMain so that the flag already holds while the menu is being
            // created.
            UIMain::isOpenFlashSale = true;
            f->createMain();
            break;
        case UIName::Main:
        default: f->createMain(); break;
    }
}

void SubPanelPosition::fields(Fields& f) {
    f("screenDirection", screenDirection);
    f("childs", childs);
}

void SubPanelPosition::SetPanel() {
    Transform& node = transform();
    // Read before detaching, as the node has no parent afterwards and could not be put back.
    parent = node.parent();
    node.setParent(nullptr, false);
    PanelScript = getComponent<UIPanel>();
    // The listed children come off before the scale changes and return after it, so the change is
    // not applied to them as descendants.
    for (auto& c : childs)
        if (Transform* t = c.get()) t->setParent(nullptr, true);
    const Vector3 s = node.localScale();
    // One axis decides all three: a local scale of (1.2, 0.9, 1) becomes 1.2 throughout when
    // horizontal, 0.9 when vertical.
    ScaleSize = screenDirection == ScreenDirection::horizontal ? s.x : s.y;
    node.setLocalScale({ScaleSize, ScaleSize, ScaleSize});
    node.setParent(parent.get(), false);
    for (auto& c : childs)
        if (Transform* t = c.get()) t->setParent(&node, true);
    if (auto* panel = dynamic_cast<UIPanel*>(PanelScript.get())) panel->refresh();
}
