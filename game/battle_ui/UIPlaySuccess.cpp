/*
 * Runs the victory panel from its creation to the button that leaves it. awake has the award paid
 * and fills the labels; startWin and starGradeShow then animate frame by frame and hand over to
 * showFullScrenSmall, which picks the closing pop-up. While the small advert view is up, update
 * waits for it to close and then gives the buttons back. The grade from before the payout, kept in
 * currentGradeNum, decides whether the level-up title plays. The two bonus percentages are static
 * and must be set before the panel wakes, because awake reads them once.
 */
#include "battle_ui/UIPlaySuccess.h"

#include <algorithm>

#include "base/Log.h"
#include "battle_driver/GameController.h"
#include "battle_kit/BattleKitHooks.h"
#include "battle_ui/AdvertClock.h"
#include "battle_ui/BattleUIHooks.h"
#include "battle_ui/DisplayNodes.h"
#include "battle_ui/PanelButtons.h"
#include "battle_ui/StarConditions.h"
#include "battle_ui/VictoryAward.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "foundation/data/DesignTables.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/platform/AdsController.h"
#include "foundation/platform/FlurryRecordControl.h"
#include "foundation/platform/Platform.h"
#include "foundation/scene/NewGameObject.h"
#include "foundation/scene/PlaySoundControl.h"
#include "foundation/state/GameData.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

using namespace hv;

HV_REGISTER_COMPONENT(UIPlaySuccess);

namespace {
// Initialising this constant installs the hooks, so the percentages can be set through
// BattleKitHooks without knowing this panel, and before a panel exists.
const bool registered = [] {
    BattleKitHooks::setLevelRewardRatio = [](int percent) { UIPlaySuccess::addLevelRewardRatioNum = percent; };
    BattleKitHooks::setLevelExperienceRatio = [](int percent) { UIPlaySuccess::addLevelExperienceRatioNum = percent; };
    return true;
}();

// Null for an index past the end, so a panel wired with fewer icons or labels skips the missing
// ones.
template <class T>
T* at(const std::vector<Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

using displayNodes::show;

void setText(UILabel* l, const std::string& t) {
    if (l) l->setText(t);
}

// The experience the grade after `grade` needs; 0 past the grade cap (rows beyond it are never
// reached) or past the last row.
int experienceToNext(int grade) {
    if (grade + 1 > GameData::MAXGRADE) return 0;
    std::shared_ptr<LevelExperienceStruct> row = LevelExperience::getLevelExperienceData(grade + 1);
    return row ? row->experienceNum : 0;
}

void playSound(SoundID id) {
    if (PlaySoundControl* s = PlaySoundControl::Instance()) s->PlaySound(id, true);
}
}  // namespace

void UIPlaySuccess::fields(Fields& f) {
    f("btnBackRobots", btnBackRobots);
    f("btnReset", btnReset);
    f("btnNextLevel", btnNextLevel);
    f("starGrade", starGrade);
    f("labelPlayInfo", labelPlayInfo);
    f("evaluateState", evaluateState);
    f("winTitle", winTitle);
    f("winTitleLabel", winTitleLabel);
    f("goldLabel", goldLabel);
    f("expLabel", expLabel);
    f("handHintEulerAngles", handHintEulerAngles);
}

// Drops the percentages with the instance, so that one battle's bonus does not reach the next. The
// button handlers clear the instance alone; the percentages then stay until this runs or a hook
// overwrites them.
void UIPlaySuccess::Destroy() {
    addLevelRewardRatioNum = 0;
    addLevelExperienceRatioNum = 0;
    instance_.clear();
}

void UIPlaySuccess::onDestroy() { instance_.release(this); }

void UIPlaySuccess::awake() {
    instance_.take(this);
    panelButtons::bind(btnBackRobots, [this] { OnClickBack(); });
    panelButtons::bind(btnReset, [this] { OnClickContinue(); });
    panelButtons::bind(btnNextLevel, [this] { OnClickNextLevel(); });
    // Has to come before startWin, which compares the grade from before the payout with the
    // present one, and before the stars, which need nGrade.
    award(victoryAward::battleFacts(addLevelRewardRatioNum, addLevelExperienceRatioNum));
    startCoroutine(startWin());
}

bool UIPlaySuccess::getEvaluateInfo(std::string& info, int type, int number) const {
    info = starConditions::text(type, number);
    return starConditions::met(type, number, goals_);
}

void UIPlaySuccess::award(const VictoryFacts& facts) {
    goals_ = facts.goals;
    playGameTime = facts.goals.playGameTime;
    seaAiNum = facts.goals.seaAiNum;
    // Covers the unpaid case: equal to the present grade, it makes startWin skip the level-up
    // title. A paid award replaces it below with the grade before the payout.
    currentGradeNum = GameData::gradeNum;
    const VictoryAward paid = victoryAward::pay(facts);
    if (!paid.paid) return;

    nGrade = paid.stars;
    gold = paid.gold;
    experience = paid.experience;
    currentGradeNum = paid.gradeBefore;
    setText(at(labelPlayInfo, 0), "1:Complete the level");
    for (size_t i = 0; i < 2; ++i) {
        setText(at(labelPlayInfo, i + 1), str(i + 2, ":", paid.goalText[i]));
        if (!paid.starEarned[i])
            if (UISprite* m = at(evaluateState, i + 1)) m->setSpriteName("NULL");
    }
    setText(goldLabel.get(), std::to_string(gold));
    setText(expLabel.get(), std::to_string(experience));
    for (size_t i = 0; i < 3; ++i)
        if (UISprite* s = at(starGrade, i)) {
            // The count decides, not which goal was met: 2 stars give icons 0 and 1 the earned
            // sprite and icon 2 the unearned one of its own pair.
            const bool earned = static_cast<int>(i) < nGrade;
            s->setSpriteName(i < 2 ? (earned ? "Star_Xiao" : "Star_Xiao_DiaBan") : (earned ? "Star_Da" : "Star_Da_DiBan"));
        }
}

Coroutine UIPlaySuccess::startWin() {
    playSound(SoundID::UI_Win);
    const PlayerLevelStruct* record = GameData::currentPlayerLevel.get();
    const int levelID = record ? record->levelID : 0;
    if (levelID == 1 && GameData::isOverNewPlayerLeadWeaponBuy == 0) {
        newPlayerLead();
        // newPlayerLead has just left the back button on. While the rate dialog is still to come
        // that one goes off too, and restoreButtons brings it back if the dialog does not open.
        if (GameData::isOverShowRate == 0) disableUI();
    }
    if (levelID == 2 && GameData::isOverNewPlayerLeadRobotBuy == 0) newPlayerLead();
    setText(winTitleLabel.get(), "");
    const int need = experienceToNext(GameData::gradeNum);
    // Hidden here so that starGradeShow can reveal them one after another.
    for (Ref<UISprite>& s : starGrade)
        if (UISprite* star = s.get()) show(&star->gameObject(), false);
    // No rise in grade, or nothing paid: straight to the stars. A rise from 4 to 5 goes on to the
    // title below.
    if (currentGradeNum >= GameData::gradeNum) {
        startCoroutine(starGradeShow());
        co_return;
    }
    if (UISprite* t = winTitle.get()) show(&t->gameObject(), false);
    // Each caption holds for about a second; at 3 s the label gives way to the normal title and
    // the stars start.
    float t = 0.0f;
    for (;;) {
        UILabel* label = winTitleLabel.get();
        if (t < 1.0f) {
            setText(label, str("EXP ", need, "/", need));
        } else if (t < 2.0f) {
            setText(label, "LEVEL UP");
        } else if (t < 3.0f) {
            setText(label, str("LV ", GameData::gradeNum));
        } else {
            setText(label, "");
            if (label) show(&label->gameObject(), false);
            if (UISprite* title = winTitle.get()) show(&title->gameObject(), true);
            startCoroutine(starGradeShow());
            co_return;
        }
        t += Time::deltaTime();
        co_await nextFrame();
    }
}

// Reveals the icons whether earned or not, since award has already chosen their sprites. The first
// appears at once, the second after 0.25 s, the third after 0.5 s, and the pop-up step follows
// after 0.6 s.
Coroutine UIPlaySuccess::starGradeShow() {
    float s = 0.0f;
    if (UISprite* star = at(starGrade, 0)) show(&star->gameObject(), true);
    if (PlaySoundControl* sound = PlaySoundControl::Instance()) sound->UIStarsPlaySound(nGrade);
    for (;;) {
        if (s > 0.25f)
            if (UISprite* star = at(starGrade, 1)) show(&star->gameObject(), true);
        if (s > 0.5f)
            if (UISprite* star = at(starGrade, 2)) show(&star->gameObject(), true);
        if (s > 0.6f) {
            showFullScrenSmall();
            co_return;
        }
        s += Time::deltaTime();
        co_await nextFrame();
    }
}

void UIPlaySuccess::showFullScrenSmall() {
    const PlayerLevelStruct* record = GameData::currentPlayerLevel.get();
    const int levelID = record ? record->levelID : 0;
    if (levelID == 1 && GameData::isOverShowRate == 0) {
        // Shown once: the flag is stored only for a dialog that did open, so a first win whose
        // dialog could not open asks again on the next one.
        if (BattleUIHooks::openRate()) {
            GameData::setOverShowRate();
            disableUI();
        } else {
            restoreButtons();
        }
        return;
    }
    advertClock::add();
    // From a count of 5 on, this branch returns whether or not an offer is running, so neither the
    // advert view nor the feature view appears.
    if (GameData::victorySuccessCount > 4) {
        if (BattleUIHooks::offerRunning()) {
            const bool opened = BattleUIHooks::openSalePush();
            disableUI();
            GameData::setGameFail();
            // With no dialog open, nothing else in this panel would turn the buttons on again.
            if (!opened) restoreButtons();
        }
        return;
    }
    if (GameData::timeShowFullScreenSmall >= 60.0f) {
        FlurryRecordControl::FlurryRecord(FlurryTitleID::View, static_cast<int>(FlurryViewNameID::Ads_Show), 0);
        NewGameObject* factory = NewGameObject::Instance();
        uiShowFullScreenSmall = factory ? factory->createUIShowFullScreenSmall() : nullptr;
        if (GameObject* v = uiShowFullScreenSmall.get()) {
            v->transform().setParent(&transform(), false);
            v->transform().setLocalScale(Vector3::one);
        }
        // Set even when no view could be created, so update still does its closing step once the
        // platform reports nothing showing.
        isShowFullScrenSmall = true;
        GameData::timeShowFullScreenSmall = 0.0f;
    } else {
        Platform::ShowFeatureView();
        // Remembered so that leaveAds hides the feature view only if this panel showed it.
        isShowFeatureView = true;
    }
}

// In a guided win only the back button may return. newPlayerLead can be called again for this, as
// it keeps a hand it has already made.
void UIPlaySuccess::restoreButtons() {
    if (isNewPlayerLead)
        newPlayerLead();
    else
        enabledUI();
}

// Polls the platform for the end of the small advert view; clearing the flag makes the clean-up
// run once for that view.
void UIPlaySuccess::update() {
    if (!isShowFullScrenSmall || Platform::IsFullScreenSmallShowing()) return;
    if (GameObject* v = uiShowFullScreenSmall.get()) destroy(v);
    uiShowFullScreenSmall = nullptr;
    isShowFullScrenSmall = false;
    restoreButtons();
}

void UIPlaySuccess::newPlayerLead() {
    isNewPlayerLead = true;
    disableUI();
    panelButtons::setOn(btnBackRobots, true);
    if (handHint) return;
    UIButton* back = btnBackRobots.get();
    NewGameObject* factory = NewGameObject::Instance();
    GameObject* hand = back && factory ? factory->createUIHandHint() : nullptr;
    if (!hand) return;
    // The hand becomes a sibling of the button, so the button's local position can serve as its
    // base: a button at (100, 0) puts the hand at (160, -24).
    Transform* parent = back->transform().parent() ? back->transform().parent() : &transform();
    hand->transform().setParent(parent, false);
    hand->transform().setLocalScale(Vector3::one);
    hand->transform().setLocalPosition(back->transform().localPosition() + Vector3(60.0f, -24.0f, 0.0f));
    hand->transform().setLocalEulerAngles(handHintEulerAngles);
    handHint = hand;
}

void UIPlaySuccess::enabledUI() {
    for (const Ref<UIButton>* b : {&btnBackRobots, &btnReset, &btnNextLevel}) panelButtons::setOn(*b, true);
}

void UIPlaySuccess::disableUI() {
    for (const Ref<UIButton>* b : {&btnBackRobots, &btnReset, &btnNextLevel}) panelButtons::setOn(*b, false);
}

void UIPlaySuccess::leaveAds() {
    AdsController::AdsBannerShow(false, AdsController::BottomCenter);
    AdsController::s_ShowInterstitial(0.2f, nullptr);
    if (isShowFeatureView) Platform::HideFeatureView();
}

void UIPlaySuccess::OnClickBack() {
    leaveAds();
    GameData::gameUIName = UIName::Robots;
    // Given up before endGame and the scene load, so instance() no longer returns a panel that is
    // on its way out.
    instance_.clear();
    destroy(&gameObject());
    if (GameController* g = GameController::instance()) g->endGame();
    if (GameData::isOverNewPlayerLeadWeaponBuy == 0) FlurryRecordControl::FlurryRecord(FlurryTitleID::Guide, 9, 0);
    SceneManager::loadScene("Main");
}

// Loads no scene: the controller resets the battle in the running one, and does so while this
// panel is still the current instance.
void UIPlaySuccess::OnClickContinue() {
    leaveAds();
    if (GameController* g = GameController::instance()) g->reset();
    instance_.clear();
    destroy(&gameObject());
}

// Leaves as OnClickBack does, but for the level screen and without the guide record.
void UIPlaySuccess::OnClickNextLevel() {
    leaveAds();
    GameData::gameUIName = UIName::Levels;
    instance_.clear();
    destroy(&gameObject());
    if (GameController* g = GameController::instance()) g->endGame();
    SceneManager::loadScene("Main");
}
