// The defeat panel: plays the lose sound, lists the level's three star goals, ends the win streak
// and reports the loss; one frame later it runs the offer check and, on phones, the banner with
// the advert clock. Its buttons go back to the hangar or retry the level in place. Before the
// first battle is won the pointing hand shows the retry button and back is off.
#pragma once

#include <string>

#include "core/Behaviour.h"
#include "core/Coroutine.h"
#include "foundation/state/Singleton.h"

namespace hv {
class UIButton;
class UILabel;
}  // namespace hv

class UIPlayFail : public hv::Behaviour {
public:
    static UIPlayFail* instance() { return instance_.get(); }

    hv::Ref<hv::UIButton> btnBackRobots, btnReset;
    hv::Ref<hv::UILabel> evaluateInfo_01, evaluateInfo_02, evaluateInfo_03;
    hv::Ref<hv::GameObject> handHint;

    // The text of a star goal (condition type and number) as the victory panel words it; "" for a
    // type outside 1 to 4. It evaluates nothing.
    static void getEvaluateInfo(std::string& info, int evaluateType, int evaluateNum);

    void enableUI();
    void disableUI();
    static void Destroy() { instance_.clear(); }

    void OnClickBackRobots();
    void OnClickReset();

    void awake() override;
    void onDestroy() override;
    void fields(hv::Fields& f) override;

private:
    void record();
    void newPlayerLead();
    hv::Coroutine loseSound();
    hv::Coroutine followUp();
    void leaveAds();
    static inline InstanceSlot<UIPlayFail> instance_;
};
