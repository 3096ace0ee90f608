// The pause panel over a paused battle: resume (also its close button and the back key), restart
// in place, or abandon for level selection; the music and sound switches and the aim-sensitivity
// slider, saved on every way out. It keeps the attempt's paused time, which the victory panel
// leaves out of the play time, and completes an end that came while it was open. Before the
// first battle is won only resuming is possible.
#pragma once

#include "core/Behaviour.h"
#include "foundation/state/Singleton.h"

namespace hv {
class UIButton;
class UISlider;
}  // namespace hv

class UIPlayPause : public hv::Behaviour {
public:
    static UIPlayPause* instanse() { return instanse_.get(); }
    static inline float pauseTime = 0.0f;  // seconds the current attempt has spent paused

    hv::Ref<hv::UIButton> btnContinue, btnFinish, btnReset, btnExit, btnMusic, btnSound;
    hv::Ref<hv::UISlider> sliderScreen;
    float startTime = 0.0f;

    void OnClickContinue();
    void OnClickFinish();
    void OnClickReset();
    void OnClickMusic();
    void OnClickSound();
    void setSound();
    void newPlayerLead();
    static void Destroy() { instanse_.clear(); }

    void awake() override;
    void update() override;
    void onDestroy() override;
    void fields(hv::Fields& f) override;

private:
    void saveSensitivity();
    void close();
    int openedFrame_ = 0;
    static inline InstanceSlot<UIPlayPause> instanse_;
};
