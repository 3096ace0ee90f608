// The hint banner in its first form: made once on first use from its template under the panel
// factory's node and kept; it holds the hint on show and when it slides out. The banner's text,
// colours and slides come with the battle screens.
#pragma once

#include "core/Behaviour.h"

class UIHintPanel : public hv::Behaviour {
public:
    enum class PlayHintType : int {
        RobotWalk = 0,
        DefenseLevel = 6,
        BossLevel = 7,
        SnipeLevel = 8,
        TryNewRobot = 22,
    };

    // The banner, made on first use; nullptr when it cannot be made.
    static UIHintPanel* Instance();
    // Slides the banner out if one exists.
    static void setDestroy();

    int currentHint = -1;  // the hint on show, -1 for none
    float hideAfter = 0.0f;  // seconds left until a timed hint slides out (0: stays)

    void setHintInfo(PlayHintType type);
    void update() override;

private:
    static inline hv::Ref<UIHintPanel> instance_;
};
