/*
 * Shows tutorial hints on a sliding banner and animates a pointing hand. A hint arrives through
 * the battle kit hook or directly at setHintInfo, which picks text, colours and resting place and
 * then starts AppearUI. Hiding runs through setThisDestroy, called at once or by a delayed invoke,
 * which starts DisappearUI. The two coroutines share isAppearUIPos, and a slide-in takes
 * precedence over a slide-out. The hand is independent of the banner and is driven by its own
 * update.
 */
#include "battle_ui/UIHintPanel.h"

#include <algorithm>

#include "base/Log.h"
#include "battle_kit/BattleKitHooks.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "foundation/data/PublicTools.h"
#include "foundation/scene/NewGameObject.h"
#include "foundation/state/LxGlobals.h"
#include "ui/UILabel.h"
#include "ui/UIWidget.h"

using namespace hv;

HV_REGISTER_COMPONENT(UIHintPanel);
HV_REGISTER_COMPONENT(HandHintConttrol);

// Indexed by the numeric value of PlayHintType, so the order must follow that enum. Leaving out an
// entry would still compile: the later texts would move up by one and the last would be empty.
const std::array<std::string, UIHintPanel::kHintCount> UIHintPanel::playHintInfos = {
    "Use the joystick to move the robot.",
    "You can find the enemies out of your view by the cursors at the edge of the screen.",
    "Hold the machine gun button to shoot nearby enemies.",
    "The lasers can attack distant enemies and it's damage will increase with the duration.",
    "Launch missiles when you locked an enemy.",
    "Slide on it while holding the fire button to aim the enemies.",
    "Mission: Protect our robot.",
    "Mission: Kill enemy's robot.",
    "Mission: Kill enemy's transport vehicle.",
    "Let's try to upgrade your weapon.",
    "Try to upgrade your new weapon",
    "OK,let's try your new weapon now.",
    "Let's try a new type of weapon",
    "Choose the laser weapon ",
    "Choose the standard laser",
    "Buy the standard laser.",
    "Equip your new weapon on your robot.",
    "You may need more powerful robot to face new challenges,click here to buy new robots.",
    "Let\xEF\xBF\xBD\xEF\xBF\xBDs try to upgrade your robot.",
    "Click here to buy the Explorer",
    "Equip your new robot",
    "Upgrade your new robot",
    "OK,let's try your new robot",
};

namespace {
// Runs during static initialisation to install the hook, so code that knows only the battle kit
// can ask for a hint. The lookup through Instance happens at each call and may create the banner.
const bool registered = [] {
    BattleKitHooks::setHintInfo = [](PlayHintType type) {
        if (UIHintPanel* h = UIHintPanel::Instance()) h->setHintInfo(type);
    };
    return true;
}();

void setLocal(const Ref<UILabel>& l, Vector3 p) {
    if (UILabel* label = l.get()) label->transform().setLocalPosition(p);
}
void setColour(const Ref<UILabel>& l, Color c) {
    if (UILabel* label = l.get()) label->setColor(c);
}
}  // namespace

void UIHintPanel::fields(Fields& f) {
    f("laserAttention", laserAttention);
    f("robotRotateAttention", robotRotateAttention);
    f("hintInfoLabel", hintInfoLabel);
    f("hintLaser", hintLaser);
    f("hintInfoLabelWeapon", hintInfoLabelWeapon);
    f("hintInfoLabelNormal", hintInfoLabelNormal);
}

std::string UIHintPanel::padded(const std::string& text, int n) {
    return PublicTools::completionString(text, n).value_or(text);
}

UIHintPanel* UIHintPanel::existing() { return instance_.get(); }

UIHintPanel* UIHintPanel::Instance() {
    if (UIHintPanel* h = instance_.get()) return h;
    NewGameObject* factory = NewGameObject::Instance();
    GameObject* go = factory ? factory->createUIHintPanel() : nullptr;
    if (!go) {
        // Every later request comes through here again while the template is absent, hence the
        // message that is logged once.
        Log::errorOnce("hint banner", "hint banner: the object factory has no template for it (NewGameObject.uiHintPanel)");
        return nullptr;
    }
    UIHintPanel* h = go->getComponent<UIHintPanel>();
    if (!h) {
        Log::error("hint banner: its template has no UIHintPanel component; the banner is left out");
        destroy(go);
        return nullptr;
    }
    if (Transform* parent = BattleKitHooks::ask(BattleKitHooks::factoryNode, static_cast<Transform*>(nullptr)))
        go->transform().setParent(parent, false);
    go->transform().setLocalScale(Vector3::one);
    instance_.take(h);
    return h;
}

void UIHintPanel::awake() {
    instance_.take(this);
    // Replaces the default from the class, so the hidden place depends on the device: 200 units up
    // on an iPad, 120 elsewhere.
    disappearUIPos = LxGlobals::isIPad() ? Vector3(0.0f, 200.0f, 0.0f) : Vector3(0.0f, 120.0f, 0.0f);
    transform().setLocalPosition(disappearUIPos);
    setDrawn(false);
    // The name must match the string given to invoke in setHintInfo, or the delayed hide would not
    // find its function.
    bindInvoke("setThisDestroy", [this] { setThisDestroy(); });
}

void UIHintPanel::onDestroy() { instance_.release(this); }

void UIHintPanel::setDestroy() {
    if (UIHintPanel* h = instance_.get()) h->setThisDestroy();
}

void UIHintPanel::setThisDestroy() {
    if (gameObject().activeInHierarchy()) startCoroutine(DisappearUI());
}

void UIHintPanel::setHintInfo(PlayHintType type) {
    using H = PlayHintType;
    const int t = static_cast<int>(type);
    if (t < 0 || t >= kHintCount) {
        Log::warning(str("hint banner: there is no hint ", t, "; nothing is shown"));
        return;
    }
    // An inactive banner returns before currentHint changes, so currentHint names only hints that
    // were really put up.
    if (!gameObject().activeInHierarchy()) return;
    // A self-hide asked for by an earlier hint stays due: it slides out whatever is shown then.
    currentHint = t;
    Log::info(str("hint banner: ", playHintInfos[static_cast<size_t>(t)]));
    // Two hints write their own attention line; the others turn it red and keep its last text
    // (the template's, or the last one written).
    const bool attention = type == H::RobotRotate || type == H::LaserFire;
    if (attention) {
        if (UILabel* a = hintLaser.get()) a->setText(type == H::RobotRotate ? robotRotateAttention : laserAttention);
        appearUIPos = Vector3::zero;
        setColour(hintInfoLabel, red);
        setColour(hintLaser, yellow);
    } else {
        appearUIPos = {0.0f, 25.0f, 0.0f};
        setColour(hintInfoLabel, yellow);
        setColour(hintLaser, red);
    }
    // The weapon steps of the menu tutorial, and its last robot step, sit lower.
    const bool weaponGroup = (type >= H::LetTryUpgradeWeapon && type <= H::EquipWeapon) || type == H::TryNewRobot;
    if (weaponGroup) {
        setLocal(hintInfoLabel, hintInfoLabelWeapon);
        // Must come after the attention branch, whose appearUIPos it replaces. With the default
        // label places the two shifts cancel for the main text: 215 + 25 and 180 + 60 both give
        // 240, while the rest of the banner rests 35 higher.
        appearUIPos = {0.0f, 60.0f, 0.0f};
    } else {
        setLocal(hintInfoLabel, hintInfoLabelNormal);
    }
    if (type >= H::DefenseLevel && type <= H::SnipeLevel) {
        setColour(hintInfoLabel, red);
        // The mission hints leave by themselves after 10 seconds and the two try-out hints below
        // after 3; others stay until a hide is requested or an earlier delayed one falls due.
        invoke("setThisDestroy", 10.0f);
    } else if (!attention) {
        setColour(hintInfoLabel, yellow);
    }
    if (type == H::TryNewWeapon || type == H::TryNewRobot) invoke("setThisDestroy", 3.0f);
    if (UILabel* l = hintInfoLabel.get()) l->setText(padded(playHintInfos[static_cast<size_t>(t)], MAXHINTINFOLABELLENGTH));
    startCoroutine(AppearUI());
}

void UIHintPanel::setDrawn(bool on) {
    // Alpha is used instead of deactivating the object, because setHintInfo and setThisDestroy
    // both do nothing on an inactive one.
    if (UIPanel* p = getComponent<UIPanel>()) p->setAlpha(on ? 1.0f : 0.0f);
}

Coroutine UIHintPanel::AppearUI() {
    // Tells a running DisappearUI to give up at its next step, so the two do not keep moving the
    // banner in opposite directions.
    isAppearUIPos = true;
    setDrawn(true);
    float t = 0.0f;
    transform().setLocalPosition(disappearUIPos);
    for (;;) {
        if (t > 2.0f) {
            isAppearUIPos = false;
            co_return;
        }
        transform().setLocalPosition(Vector3::Lerp(disappearUIPos, appearUIPos, std::min(t, 1.0f)));
        // At double speed the slide takes half a second (t reaches 1), and the flag stays up until
        // t passes 2, about one second after the start. A hide requested in that time gives way.
        t += 2.0f * Time::deltaTime();
        co_await nextFrame();
    }
}

Coroutine UIHintPanel::DisappearUI() {
    // Always from the shown place, also when the banner was already out of sight: it shows the
    // last hint once more on its way out.
    float t = 0.0f;
    transform().setLocalPosition(appearUIPos);
    setDrawn(true);
    for (;;) {
        if (t > 2.0f || isAppearUIPos) {
            // A slide-in running draws the banner and takes it back on its own path at its next step.
            transform().setLocalPosition(disappearUIPos);
            if (!isAppearUIPos) setDrawn(false);
            co_return;
        }
        const float k = std::min(t, 1.0f);
        transform().setLocalPosition(Vector3::Lerp(appearUIPos, disappearUIPos, k));
        if (k >= 1.0f) setDrawn(false);  // at the hidden place: out of sight, all of it
        // Runs at single speed: the slide out lasts one second, half as fast as the slide in, and
        // the coroutine lingers for about another second at the hidden place.
        t += Time::deltaTime();
        co_await nextFrame();
    }
}

// ---- the pointing hand

void HandHintConttrol::fields(Fields& f) {
    f("maxScaleNum", maxScaleNum);
    f("minScaleNum", minScaleNum);
    f("intervalScale", intervalScale);
    f("hand", hand);
    f("handFloor", handFloor);
}

void HandHintConttrol::awake() {
    // The two start at opposite ends, the hand large and the floor mark small, because update
    // moves them in opposite directions.
    if (Transform* h = hand.get()) h->setLocalScale(Vector3::one * maxScaleNum);
    if (Transform* f = handFloor.get()) f->setLocalScale(Vector3::one * minScaleNum);
    currecntLocelScale = Vector3::one * minScaleNum;
}

void HandHintConttrol::update() {
    // The pulse steps on every fifth frame only, by that frame's elapsed time.
    if (Time::frameCount() % 5 != 0) return;
    // The limits are tested before the step, so the phase passes a limit by up to one step before
    // it turns.
    if (scaleNumCount < minScaleNum) intervalScale = 3.0f;
    if (scaleNumCount > maxScaleNum) intervalScale = -3.0f;
    // At 60 frames per second and speed 3 a step is 3 / 60 = 0.05, so the phase crosses from 0.5
    // to 1.5 in 20 steps, or 100 frames.
    const float d = Time::deltaTime() * intervalScale;
    // The floor mark's last step can overshoot below zero; a negative scale would mirror it.
    auto grow = [](Transform* t, float by) {
        // With no floor mark assigned, currecntLocelScale becomes zero.
        if (!t) return Vector3::zero;
        Vector3 s = t->localScale() + Vector3::one * by;
        s = {std::max(s.x, 0.0f), std::max(s.y, 0.0f), std::max(s.z, 0.0f)};
        t->setLocalScale(s);
        return s;
    };
    // With the defaults the phase starts at 1 while the hand is at 1.5 and the floor mark at 0.5.
    // A phase of 1.5 therefore puts both at 1, and a phase of 0.5 puts the hand at 2 and the floor
    // mark at 0.
    grow(hand.get(), -d);
    currecntLocelScale = grow(handFloor.get(), d);
    scaleNumCount += d;
}
