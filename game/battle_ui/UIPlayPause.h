// The pause panel in its first form: continue, restart and finish as calls, and the total time
// it has been open, which the result panels subtract from the play time.
#pragma once

#include "core/Behaviour.h"

class UIPlayPause : public hv::Behaviour {
public:
    static UIPlayPause* instanse() { return instanse_.get(); }
    static inline float pauseTime = 0.0f;

    float openedAt = 0.0f;

    void OnClickContinue();
    void OnClickRestart();
    void OnClickFinish();

    void awake() override;
    void onDestroy() override;

private:
    static inline hv::Ref<UIPlayPause> instanse_;
};
