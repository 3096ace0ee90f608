// The victory panel. On creation it has the battle's award paid (victoryAward: the stars by the
// level's two goals, gold and experience, the level's stars, the next level, the chapter, the
// mission counters, all stored as one) and shows what was paid; then it plays
// the level-up title when the grade rose, reveals the stars and ends with one pop-up (the rate
// dialog once, the offer teaser after a long streak, the small advert view after a minute of
// play, or the banner). Its buttons go to the hangar, replay the level or go to level selection.
// In the first battles only the back button works and the pointing hand shows it.
#pragma once

#include <string>
#include <vector>

#include "battle_ui/StarConditions.h"
#include "battle_ui/VictoryAward.h"
#include "core/Behaviour.h"
#include "core/Coroutine.h"
#include "foundation/state/Singleton.h"
#include "math/Math.h"

namespace hv {
class UIButton;
class UILabel;
class UISprite;
}  // namespace hv

class UIPlaySuccess : public hv::Behaviour {
public:
    static UIPlaySuccess* instance() { return instance_.get(); }
    // Percent added to the level's gold and experience (the equipped chip's bonus).
    static inline int addLevelRewardRatioNum = 0;
    static inline int addLevelExperienceRatioNum = 0;

    hv::Ref<hv::UIButton> btnBackRobots, btnReset, btnNextLevel;
    std::vector<hv::Ref<hv::UISprite>> starGrade;      // 3 star icons
    std::vector<hv::Ref<hv::UILabel>> labelPlayInfo;   // 3 condition lines
    std::vector<hv::Ref<hv::UISprite>> evaluateState;  // 3 markers beside them
    hv::Ref<hv::UISprite> winTitle;
    hv::Ref<hv::UILabel> winTitleLabel;
    hv::Ref<hv::UILabel> goldLabel, expLabel;
    float playGameTime = 0.0f;
    int seaAiNum = 0;
    int nGrade = 1;
    int gold = 0, experience = 0;
    bool isShowFullScrenSmall = false;
    bool isShowFeatureView = false;
    hv::Ref<hv::GameObject> uiShowFullScreenSmall;
    hv::Vector3 handHintEulerAngles;
    hv::Ref<hv::GameObject> handHint;
    int currentGradeNum = 0;
    bool isNewPlayerLead = false;

    void newPlayerLead();
    void enabledUI();
    void disableUI();
    // The condition's text into info; whether it is met now.
    bool getEvaluateInfo(std::string& info, int evaluateType, int evaluateNum) const;
    static void Destroy();

    void OnClickBack();
    void OnClickContinue();
    void OnClickNextLevel();

    void awake() override;
    void update() override;
    void onDestroy() override;
    void fields(hv::Fields& f) override;

private:
    void award(const VictoryFacts& facts);
    hv::Coroutine startWin();
    hv::Coroutine starGradeShow();
    void showFullScrenSmall();
    // Buttons back after a dialog that was to cover them opened nothing.
    void restoreButtons();
    void leaveAds();
    StarGoalState goals_;  // what the battle left, as graded
    static inline InstanceSlot<UIPlaySuccess> instance_;
};
