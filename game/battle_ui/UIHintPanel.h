// The hint banner and the pointing hand, shared by the battle and menu tutorials. The banner is
// made once from its template under the panel factory's node and kept for the run; it slides
// down from above the top edge with one of 23 fixed texts and slides back on request or by itself.
// The hand (HandHintConttrol) pulses a hand and a floor mark against each other; whoever needs
// one copies its template under a screen and places it.
#pragma once

#include <array>
#include <string>

#include "battle_kit/BattleTypes.h"
#include "core/Behaviour.h"
#include "core/Coroutine.h"
#include "foundation/state/Singleton.h"
#include "math/Math.h"

namespace hv {
class UILabel;
}

class UIHintPanel : public hv::Behaviour {
public:
    // Declared in the battle kit, so that the driver below this floor names its hints too.
    using PlayHintType = ::PlayHintType;
    static constexpr int kHintCount = static_cast<int>(PlayHintType::TryNewRobot) + 1;
    static const std::array<std::string, kHintCount> playHintInfos;
    static constexpr int MAXHINTINFOLABELLENGTH = 60;
    static constexpr hv::Color yellow{1.0f, 0.9215686f, 0.0156863f, 1.0f};
    static constexpr hv::Color red{1.0f, 0.0f, 0.0f, 1.0f};

    std::string laserAttention = "The lasers do no harm in short durations";
    std::string robotRotateAttention = "Slide on screen to find the target.";
    hv::Ref<hv::UILabel> hintInfoLabel;  // the main text
    hv::Ref<hv::UILabel> hintLaser;      // the attention line under it
    hv::Vector3 hintInfoLabelWeapon{-210.0f, 180.0f, 0.0f};
    hv::Vector3 hintInfoLabelNormal{-210.0f, 215.0f, 0.0f};
    hv::Vector3 appearUIPos;
    hv::Vector3 disappearUIPos{0.0f, 120.0f, 0.0f};
    bool isAppearUIPos = false;
    int currentHint = -1;  // the hint last shown, -1 before the first

    // The banner, made on first use (and again when its object is gone); nullptr when the
    // factory has no template for it.
    static UIHintPanel* Instance();
    // The banner if it exists, without making one.
    static UIHintPanel* existing();
    // Slides the banner out if it exists.
    static void setDestroy();

    void setHintInfo(PlayHintType type);
    void setThisDestroy();
    hv::Coroutine AppearUI();
    hv::Coroutine DisappearUI();

    // text followed by two blanks for each count from its length (16-bit units: one a character of
    // the hint texts) up to n; the text unchanged when it is longer.
    static std::string padded(const std::string& text, int n);

    void awake() override;
    void onDestroy() override;
    void fields(hv::Fields& f) override;

private:
    // The banner at its hidden place draws nothing: there the attention line under a weapon
    // hint's text (set lower), and on a screen taller than the reference all of it, would still
    // lie inside the top edge.
    void setDrawn(bool on);

    static inline InstanceSlot<UIHintPanel> instance_;
};

class HandHintConttrol : public hv::Behaviour {
public:
    float maxScaleNum = 1.5f;
    float minScaleNum = 0.5f;
    float scaleNumCount = 1.0f;  // the pulse phase
    // Signed pulse speed per second of elapsed time on the frames that step: slow until the phase
    // first leaves minScaleNum..maxScaleNum, then +/-3.
    float intervalScale = 0.003f;
    hv::Ref<hv::Transform> hand;
    hv::Ref<hv::Transform> handFloor;
    hv::Vector3 currecntLocelScale;

    void awake() override;
    void update() override;
    void fields(hv::Fields& f) override;
};
