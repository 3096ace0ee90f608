// The victory and defeat panels in their first form: replay and back as calls. The victory
// panel's two reward percentages (set by the chips) live here. Stars, rewards and the saved
// progress come with the battle screens.
#pragma once

#include "core/Behaviour.h"

class UIPlaySuccess : public hv::Behaviour {
public:
    static UIPlaySuccess* instance() { return instance_.get(); }
    static inline int addLevelExperienceRatioNum = 0;
    static inline int addLevelRewardRatioNum = 0;

    void OnClickReplay();
    void OnClickBack();

    void awake() override { instance_ = this; }
    void onDestroy() override;

private:
    static inline hv::Ref<UIPlaySuccess> instance_;
};

class UIPlayFail : public hv::Behaviour {
public:
    static UIPlayFail* instance() { return instance_.get(); }

    void OnClickRetry();
    void OnClickBack();

    void awake() override { instance_ = this; }
    void onDestroy() override;

private:
    static inline hv::Ref<UIPlayFail> instance_;
};
