// The two daily pop-ups: the three daily missions with their progress and diamond rewards (over
// the level selection), and the seven-day login bonus (over the main menu), whose cycle of seven
// days runs on from the last claim. The missions belong to TaskControl, the claimed days to the
// platform bridge, the amounts to the design tables; these screens show and claim.
#pragma once

#include <vector>

#include "core/Behaviour.h"
#include "foundation/platform/TaskControl.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

class UIEveryDayTask : public hv::Behaviour {
public:
    static UIEveryDayTask* instance();
    // A finished mission's reward is unclaimed (kept by TaskControl's progress check).
    static inline bool& hasTackOver = TaskControl::hasTackOver;

    hv::Ref<hv::UIButton> btnExit;
    std::vector<hv::Ref<hv::UIButton>> btnTaskReward;  // children "moneyType" and a caption
    std::vector<hv::Ref<hv::UILabel>> taskInfo;
    std::vector<hv::Ref<hv::UILabel>> taskRecords;
    std::vector<hv::Ref<hv::UISprite>> taskIcons;  // the mission kind's picture per row
    int length = 3;

    void init();
    void OnClickTaskReward(hv::GameObject* button);
    void OnClickExit();
    void Destroy();

    void awake() override;
    void fields(hv::Fields& f) override;
};

class UISevenDayLoad : public hv::Behaviour {
public:
    enum class BonusState { Yesterday = 1, Today = 2, Tomorrow = 3 };
    static constexpr int BONUS_ITEM_COUNT = 7;
    static UISevenDayLoad* instance();
    // Index 0..6 of today's claimable day, or -1 when today's bonus is taken.
    static inline int bonusIndex = -1;

    hv::Ref<hv::UIButton> btnExit;
    std::vector<hv::Ref<hv::UIButton>> btnSevenLoad;

    // Whether today's bonus is already taken; asks the bridge and changes nothing.
    static bool lookIsGetRewrad();

    void init();
    void setSevenLoadButton(hv::UIButton* button, BonusState state, int day);
    void OnClickSevenLoad(hv::GameObject* button);
    void OnClickExit();
    void Destroy();

    void awake() override;
    void fields(hv::Fields& f) override;
};
