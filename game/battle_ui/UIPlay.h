// The heads-up display of a battle: the touch controls (stick, drag area, main fire, fly or dash,
// pause, one fire button per mount), the player's bars and level label, the sight bead with the
// lock and missile-lock rings and the aim ray under it, thirty enemy plates and edge arrows, the
// overlays of the four level modes with the mission progress, the wave warning and the first
// battle's tutorial. Made by the panel factory when the battle scene starts; the driver calls
// init once the robot is ready and switches the display off and on around pauses and the end.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "battle_kit/PlayDisplay.h"
#include "battle_ui/EdgeArrows.h"
#include "core/Coroutine.h"
#include "core/Template.h"
#include "math/Math.h"

namespace hv {
class UIButton;
class UILabel;
class UISprite;
class UIWidget;
}  // namespace hv
class AIControl;
class BossControl;
class NPCDefense;
class NPCSnipe;
class UIJoyStick;
class GestureRecognition;
class WeaponEmitter;
class WeaponSprite;

class UIPlay : public PlayDisplay {
public:
    static UIPlay* instance() { return dynamic_cast<UIPlay*>(PlayDisplay::instance()); }
    static constexpr int kMarkers = 30;

    // ---- controls
    hv::Ref<hv::UIButton> btnPause, btFly, btFire, btFastMove;
    hv::Ref<hv::UIButton> btnWeaponLeft, btnWeaponRight, btnWeaponTop;  // made by init; none for an empty mount
    std::vector<hv::Ref<WeaponSprite>> weaponSpriteList;  // left, right, top (empty mounts skipped)
    // Where the mounts' fire buttons go: reference places under weaponButtonParent (a node kept to
    // the screen's lower-right corner; the display itself when the template names none).
    hv::Ref<hv::Transform> weaponButtonParent;
    hv::Vector3 weaponButtonLeft{210.0f, -138.0f, 0.0f};
    hv::Vector3 weaponButtonRight{351.0f, -90.0f, 0.0f};
    hv::Vector3 weaponButtonTop{271.89f, -89.0f, 0.0f};

    // ---- aim
    hv::Ref<hv::UISprite> sightBeadSprite, sightBeadSubsidiary;
    bool hasSetHitColor = false;
    float sightBeadBecomeNormalTime = 0.5f;
    hv::Color sightBeadNromalColor{1.0f, 1.0f, 1.0f, 0.9f};
    hv::Color sightBeadHitColor{1.0f, 0.3f, 0.2f, 1.0f};
    hv::Ref<hv::UIWidget> rocketLockSprite;
    int maxLockWidth = 50, maxLockHeight = 50, maxRadius = 200;
    float lockSperiteLerpSpeed = 1.0f;
    float lockSpriteT = 0.0f, rocketLockSpriteT = 0.0f;
    bool loseLockAI = false;
    bool startRocketLock = false;
    int nIntveralframeCount = 5;

    // ---- player
    hv::Ref<hv::UISprite> shield, blood;
    hv::Ref<hv::UILabel> levelInfo;
    float shieldMaxWidth = 190.0f, bloodMaxWidth = 190.0f;
    float currentHealthRatio = 1.0f;

    // ---- enemies
    hv::TemplateRef thisAiInfo, thisaiDirection;
    hv::Ref<hv::Transform> aiInfoParent, aiDirectionParent;
    std::vector<hv::Ref<hv::GameObject>> aiInfo;
    std::vector<hv::Ref<hv::Transform>> aiBloodParent;
    std::vector<hv::Ref<hv::UILabel>> distance;
    std::vector<hv::Ref<hv::UISprite>> aiShield, aiBlood;
    std::vector<hv::Ref<hv::Transform>> aiDirection;
    float aiShieldMaxWidth = 60.0f, aiBloodMaxWidth = 60.0f;

    // ---- mode overlays
    float baseBloodWidth = 18.0f;
    float defenseBloodMaxWidth = 180.0f;
    float snipeShieldMaxWidth = 60.0f, snipeBloodMaxWidth = 80.0f;
    float bossBloodMaxWidth = 142.0f;
    hv::Ref<NPCDefense> npcDefense;
    hv::Ref<hv::GameObject> defenseInfo;
    hv::Ref<hv::Transform> defenseBloodParent;
    hv::Ref<hv::UISprite> defenseShield, defenseBlood;
    hv::Ref<NPCSnipe> snipeControl;
    hv::Ref<hv::GameObject> snipeInfo;
    hv::Ref<hv::Transform> snipeBloodParent;
    hv::Ref<hv::UISprite> snipeShield, snipeBlood;
    hv::Ref<hv::UILabel> snipeDistance;
    hv::Ref<BossControl> bossControl;
    hv::Ref<hv::GameObject> bossInfo;
    hv::Ref<hv::Transform> bossBloodParent;
    hv::Ref<hv::UISprite> bossShield, bossBlood;
    hv::Ref<hv::Transform> defenseDirection, snipeDirection, bossDirection;
    hv::Ref<hv::GameObject> progressParent;
    hv::Ref<hv::UISprite> progressInfo, progress;
    hv::Ref<hv::UILabel> progressLabel;
    static constexpr int MAXPROGRESSLABELLENGTH = 11;
    int maxProgressLength = 170;
    int qualityRatio = 1;
    float directionSpriteScreenOffset = 20.0f;
    float directionSpriteScreenOffsetDefense = 20.0f;
    float bloodOffsetToDefense = 15.0f;
    // Exclusion rectangles of the edge arrows in screen fractions (x, y from the bottom-left) on
    // the reference shape; the last one is narrowed when the robot has no top weapon. Entry i of
    // rectIgnoreAnchors names the screen edges rectangle i keeps to on other shapes.
    std::vector<hv::Rect> rectIgnoreHorizontals;
    std::vector<std::string> rectIgnoreAnchors;
    EdgeBands bands;  // the rectangles in layout units of the screen and the two bands, from init

    // ---- warning and tutorial pictures
    hv::Ref<hv::GameObject> warningSprite;
    float hasPassTime = 0.0f;
    float intervalTime = 0.5f;
    hv::Ref<hv::GameObject> hintWalk, hintFire, hintRotate;

    // The layout units the screen shows across and up (800 x 480 on the reference shape): the
    // space of the plates, the rings and the edge arrows.
    hv::Vector2 layoutSize() const;

    UIJoyStick* stick() const;
    // The flight button of a jump robot, else the dash button.
    hv::UIButton* flyButton() const;
    GestureRecognition* drag() const;

    void init();
    void enableUI();
    void disableUI();
    hv::Coroutine setWarning();
    // The wave warning, started on the display (the driver's call).
    void startWarning();
    bool initialised() const { return initialised_; }

    // The control handlers.
    void fire(bool press);
    void fly(bool press);
    void OnFastMove(bool press);
    void OnClickPause();
    void disableGunBt();
    void enableGunBt();
    void disableFlyBt();
    void enableFlyBt();

    // Frame steps (public for tests).
    void setPlayerHealthUI();
    void beadAndRings(float dt);
    void hitColour(float dt);
    void lockStateToButtons();
    void setSightBeadHitInfoPoint();
    void setAIHealthUI();
    void setAiDirection();
    void setDefenseHealthUI();
    void setDefenseDirection();
    void setSnipeDirection();
    void setSnipeHealthUI();
    void setBossDirection();
    void setBossHealthUI();
    void setProgressSlider();
    void initLevelMode();
    void initProgressSlider();

    // The tutorial.
    hv::Coroutine startNewPlayerLead();
    void newPlayerLeadWalk();
    void overNewPlayerLeadWalk();
    void newPlayerLeadRotate();
    void overNewPlayerLeadRotate();
    void newPlayerLeadFire();
    void overNewPlayerLeadFire();

    void awake() override;
    void update() override;
    void fields(hv::Fields& f) override;

private:
    void bindControls();
    // Space fires, F flies or dashes, Escape pauses (a desktop's keys for the buttons).
    void keyboardControls();
    void findParts();
    void createNewAIInfo();
    void initBtnWeapon(WeaponEmitter* e, hv::Ref<hv::UIButton>& slot, hv::Vector3 at);
    void placeArrow(hv::Transform* arrow, hv::Vector2 v, const EdgeArrowRules& rules);
    // The arrows' bands for the screen's current shape.
    void updateBands();
    std::vector<hv::Rect> arrowRects_;  // the exclusion fractions after init's narrowing
    EdgeArrowRules enemyArrowRules() const;
    EdgeArrowRules overlayArrowRules(bool skipLastInBottom) const;
    bool initialised_ = false;
    bool fireKeyHeld_ = false;
    std::string lockRingSprite_;
    bool walkCallScheduled_ = false;
    bool fireLessonScheduled_ = false;
    float tutorialClock_ = 0.0f;
};
