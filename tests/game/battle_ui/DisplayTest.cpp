// The display's frame: the lock rings closing on the locked enemy, the bead's hit colour, the
// enemy plates (thirty at most), the mission progress of each mode, the mode overlays and the
// mount buttons a robot gets.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "battle/LockAimDetect.h"
#include "battle/RobotControl.h"
#include "battle_driver/GameController.h"
#include "battle_ui/DisplayMath.h"
#include "battle_ui/UIPlay.h"
#include "battle_ui/WeaponSprite.h"
#include "core/GameObject.h"
#include "enemies/AIControl.h"
#include "enemies/BossControl.h"
#include "enemies/NPCDefense.h"
#include "enemies/NPCSnipe.h"
#include "foundation/data/AILevelData.h"
#include "foundation/data/PublicTools.h"
#include "foundation/state/GameData.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

using namespace hv;

namespace {
bool shown(const GameObject* go) { return go && go->activeInHierarchy(); }
bool shown(const Ref<GameObject>& r) { return shown(r.get()); }
bool shown(const Ref<Transform>& r) { return r && r->gameObject().activeInHierarchy(); }
template <class T>
bool shown(const Ref<T>& r) {
    return r && r->gameObject().activeInHierarchy();
}
}  // namespace

class LockTest : public ScreensTest {
protected:
    TestTarget* target = nullptr;
    void lockOn(Vector2 view, Vector2 size) {
        LockAimDetect* lock = LockAimDetect::Instance();
        lock->setEnabled(false);  // the test decides the lock
        if (!target) {
            target = GameObject::create("Locked")->addComponent<TestTarget>();
            target->hasDeath = false;
        }
        target->view = view;
        target->size = size;
        lock->currentLockedAI = target;
    }
    void unlock() {
        LockAimDetect::Instance()->setEnabled(false);
        LockAimDetect::Instance()->currentLockedAI = nullptr;
    }
    UIWidget& ring() { return *display().lockSprite; }
    UIWidget& rocket() { return *display().rocketLockSprite; }
};

TEST_F(LockTest, TheRingsCloseOnTheLockedEnemyInOneSecond) {
    playLevelTwo();
    unlock();
    stepFrames(2);
    lockOn({0.75f, 0.25f}, {30, 120});
    stepFrames(1);
    EXPECT_TRUE(shown(display().sightBead.get() ? &display().sightBead->gameObject() : nullptr));
    EXPECT_TRUE(shown(&ring().gameObject()));
    EXPECT_TRUE(shown(&rocket().gameObject()));
    EXPECT_GT(ring().width(), 150) << "restarted from 200";
    // On the enemy: a quarter of the layout units the screen shows, right of and below the centre.
    const Vector2 layout = display().layoutSize();
    EXPECT_FLOAT_EQ(ring().transform().localPosition().x, 0.25f * layout.x);
    EXPECT_FLOAT_EQ(ring().transform().localPosition().y, -0.25f * layout.y);
    EXPECT_FLOAT_EQ(display().sightBead->localPosition().y, -0.25f * layout.y) << "the bead moves only up and down";
    stepSeconds(1.02);
    EXPECT_EQ(ring().width(), 30);
    EXPECT_EQ(ring().height(), 50);
    EXPECT_EQ(rocket().width(), 120);
    EXPECT_EQ(rocket().height(), 120);

    // Another enemy without a lock-free frame between: no restart, the new sizes at once.
    lockOn({0.5f, 0.5f}, {400, 300});
    stepFrames(1);
    EXPECT_EQ(ring().width(), 50);
    EXPECT_EQ(ring().height(), 50);
    EXPECT_EQ(rocket().width(), 200);
    // The bead inside the ring only counts across it.
    EXPECT_TRUE(display().isSightBeadInLockSprite());
    lockOn({0.9f, 0.5f}, {400, 300});
    stepFrames(1);
    EXPECT_FALSE(display().isSightBeadInLockSprite());

    // Lost and found again: both rings start at 200 once more.
    unlock();
    stepFrames(1);
    EXPECT_FALSE(shown(&rocket().gameObject()));
    EXPECT_FALSE(shown(&ring().gameObject()));
    lockOn({0.5f, 0.5f}, {30, 120});
    stepFrames(1);
    EXPECT_GT(rocket().width(), 150);
}

// The bead and both rings draw above every widget of the status plate and the mode overlays, so a
// bead locked on a hovering boss stays whole under the boss's bars.
TEST_F(LockTest, TheAimDrawsAboveTheStatusAndTheModeOverlays) {
    playLevelTwo();
    UIPlay& d = display();
    int overlays = -1;
    for (const Ref<GameObject>& group : {d.bossInfo, d.defenseInfo, d.progressParent, d.snipeInfo})
        for (UIWidget* w : group->getComponentsInChildren<UIWidget>(true)) overlays = std::max(overlays, w->depth());
    for (const char* status : {"Status", "StatusShieldIcon", "StatusHealthIcon", "LevelInfo", "Shield", "Blood"})
        overlays = std::max(overlays, d.transform().find(status)->gameObject().getComponent<UIWidget>()->depth());
    for (const UIWidget* aim : {static_cast<UIWidget*>(d.sightBeadSprite.get()), static_cast<UIWidget*>(d.sightBeadSubsidiary.get()),
                                &ring(), &rocket()})
        EXPECT_GT(aim->depth(), overlays) << aim->gameObject().name();
}

TEST_F(LockTest, HitsKeepTheBeadTintedUntilHalfASecondAfterTheLast) {
    playLevelTwo();
    lockOn({0.5f, 0.5f}, {30, 30});
    stepFrames(1);
    UISprite& bead = *display().sightBeadSprite;
    const Color normal = display().sightBeadNromalColor, hit = display().sightBeadHitColor;
    display().markHit();
    stepSeconds(0.3);
    EXPECT_EQ(bead.color(), hit);
    display().markHit();
    stepSeconds(0.3);
    EXPECT_EQ(bead.color(), hit);
    stepSeconds(0.3);
    EXPECT_EQ(bead.color(), normal);
    EXPECT_FALSE(display().isHitAim);
}

TEST_F(ScreensTest, PlatesMarkAtMostThirtyEnemies) {
    playLevelTwo();
    GameController& g = driver();
    ASSERT_EQ(g.aiCtrl.size(), 2u);
    AIControl* a = g.aiCtrl[0].get();
    AIControl* b = g.aiCtrl[1].get();
    a->isVisible = b->isVisible = true;
    a->currentShieldNum = 0.4f;  // no shield bar at or below 0.5
    b->maxBloodNum = 0.0f;       // a ratio over nothing is 0
    stepFrames(1);
    EXPECT_TRUE(shown(display().aiInfo[0]));
    EXPECT_TRUE(shown(display().aiInfo[1]));
    for (size_t i = 2; i < display().aiInfo.size(); ++i) EXPECT_FALSE(shown(display().aiInfo[i])) << i;
    EXPECT_FALSE(shown(display().aiShield[0]));
    EXPECT_TRUE(shown(display().aiBlood[0]));
    EXPECT_FALSE(shown(display().aiBlood[1]));
    // A lesson's target stands switched off and never works out its own distance.
    a->setEnabled(false);
    a->distanceToPlayer = 0.0f;
    stepFrames(1);
    const float far = Vector3::Distance(a->transform().position(), robot().thisPosition);
    ASSERT_GT(far, 1.0f);
    EXPECT_EQ(display().distance[0]->text(), displayMath::metres(far));
    a->setEnabled(true);

    // Thirty-five entries: the first thirty get plates, the rest nothing (and nothing fails).
    while (g.aiCtrl.size() < 35) g.aiCtrl.push_back(g.aiCtrl[0]);
    stepFrames(1);
    ASSERT_EQ(display().aiInfo.size(), 30u);
    for (size_t i = 2; i < 30; ++i) EXPECT_TRUE(shown(display().aiInfo[i])) << i;
    g.aiCtrl.resize(2);
    stepFrames(1);
}

TEST_F(ScreensTest, TheProgressCountsWhatIsLeftInEachMode) {
    playLevelTwo();
    GameController& g = driver();
    UIPlay& d = display();
    AILevelData::m_aiCount = 20;
    g.seaCount = 5;
    stepFrames(1);
    EXPECT_EQ(d.progress->width(), static_cast<int>(0.75f * d.maxProgressLength));
    EXPECT_EQ(d.progressLabel->text(), PublicTools::completionStringCenter(std::string("15/20  "), 9).value());
    g.currentLevelMode = LevelMode::Defense;
    AILevelData::m_aiCount = 11;  // ten attackers and the building
    g.seaCount = 4;
    stepFrames(1);
    EXPECT_EQ(d.progressLabel->text(), PublicTools::completionStringCenter(std::string("6/10  "), 9).value());
    // No enemies at all: a ratio of 0, nothing undefined.
    AILevelData::m_aiCount = 1;
    g.seaCount = 0;
    stepFrames(1);
    EXPECT_EQ(d.progress->width(), d.maxProgressLength);
    g.currentLevelMode = LevelMode::WipeOut;
}

TEST_F(ScreensTest, TheSnipeProgressReadsTheTargetsPath) {
    for (int* flag : {&GameData::isOverNewPlayerLeadWalk, &GameData::isOverNewPlayerLeadRotate}) *flag = 1;
    startLevel(8);
    play();
    stepFrames(1);
    NPCSnipe* s = driver().snipeControl.get();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(driver().currentLevelMode, LevelMode::Snipe);
    s->setEnabled(false);  // it stands where the test puts it: its walk does not recount the path
    s->snipePathLength = 300.0f;
    s->currentWalkPathLength = 125.6f;
    stepFrames(1);
    UIPlay& d = display();
    EXPECT_EQ(d.progressLabel->text(), PublicTools::completionStringCenter(std::string("174/300 m"), 11).value());
    EXPECT_EQ(d.progress->width(), static_cast<int>((1.0f - 125.6f / 300.0f) * d.maxProgressLength));
    EXPECT_FALSE(shown(d.progressInfo)) << "no caption in Snipe levels";
    // The target gets its own plate and arrow, never an enemy plate.
    for (size_t i = 0; i < driver().aiCtrl.size() && i < d.aiInfo.size(); ++i)
        if (static_cast<NPCControl*>(driver().aiCtrl[i].get()) == s) {
            EXPECT_FALSE(shown(d.aiInfo[i]));
        }
}

TEST_F(ScreensTest, TheBuildingsBarsKeepTheirFloor) {
    for (int* flag : {&GameData::isOverNewPlayerLeadWalk, &GameData::isOverNewPlayerLeadRotate}) *flag = 1;
    startLevel(3);
    play();
    stepFrames(1);
    NPCDefense* b = driver().npcDefense.get();
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(driver().currentLevelMode, LevelMode::Defense);
    UIPlay& d = display();
    EXPECT_TRUE(shown(d.defenseInfo.get()));
    b->currentShieldNum = 0.0000005f;
    b->currentBloodNum = b->maxBloodNum * 0.01f;
    stepFrames(1);
    EXPECT_FALSE(shown(d.defenseShield));
    EXPECT_GE(d.defenseBlood->width(), 18) << "a living building's bar is never narrower than its base";
    b->currentShieldNum = 0.5f;
    stepFrames(1);
    EXPECT_TRUE(shown(d.defenseShield));
    b->hasDeath = true;
    stepFrames(1);
    EXPECT_FALSE(shown(d.defenseInfo.get()));
}

TEST_F(ScreensTest, ADeadBossKeepsItsBarsWhileItsObjectIsActive) {
    for (int* flag : {&GameData::isOverNewPlayerLeadWalk, &GameData::isOverNewPlayerLeadRotate}) *flag = 1;
    startLevel(5);
    play();
    stepFrames(1);
    BossControl* boss = driver().bossControl.get();
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(driver().currentLevelMode, LevelMode::Boss);
    UIPlay& d = display();
    EXPECT_FALSE(shown(d.progressParent.get())) << "no progress in Boss levels";
    EXPECT_TRUE(shown(d.bossInfo.get()));
    boss->currentBloodNum = boss->maxBloodNum * 0.5f;
    stepFrames(1);
    EXPECT_EQ(d.bossBlood->width(), static_cast<int>(0.5f * d.bossBloodMaxWidth));
    boss->hasDeath = true;
    boss->currentBloodNum = 0.0f;
    stepFrames(1);
    EXPECT_TRUE(shown(d.bossInfo.get()));
    EXPECT_FALSE(shown(d.bossBlood));
    EXPECT_FALSE(shown(d.bossDirection));
}

TEST_F(ScreensTest, ARobotGetsAButtonPerArmedMount) {
    playLevelTwo();
    UIPlay& d = display();
    RobotControl& r = robot();
    ASSERT_EQ(r.topWeaponEmitter.get(), nullptr) << "the first robot has no top mount";
    // Each mount with an emitter of a known kind has its button, in the order left, right, top.
    size_t armed = 0;
    for (WeaponEmitter* e : {r.leftWeaponEmitter.get(), r.rightWeaponEmitter.get()}) armed += e != nullptr;
    EXPECT_EQ(d.weaponSpriteList.size(), armed);
    EXPECT_EQ(d.btnWeaponTop.get(), nullptr);
    EXPECT_EQ(d.btFire->transform().find("weapon")->gameObject().getComponent<UISprite>()->spriteName(), "AnJian_2DiBan");
    ASSERT_FALSE(d.bands.rects.empty());
    // The narrowed rectangle keeps to the lower-right corner, in the layout units the screen shows.
    EXPECT_NEAR(d.bands.rects.back().x, d.bands.size.x - (0.9f - d.rectIgnoreHorizontals.back().x) * 800.0f, 0.01f);
    EXPECT_NEAR(d.bands.rects.back().width, (d.rectIgnoreHorizontals.back().width - 0.1f) * 800.0f, 0.01f);
    // An emitter of no known kind is an empty mount.
    ASSERT_NE(r.leftWeaponEmitter.get(), nullptr);
    r.leftWeaponEmitter->m_weaponEmitterType = WeaponEmitterType::NULLEmitter;
    d.init();
    EXPECT_EQ(d.btnWeaponLeft.get(), nullptr);
    for (const Ref<WeaponSprite>& w : d.weaponSpriteList) EXPECT_NE(w->emitter(), r.leftWeaponEmitter.get());
    r.leftWeaponEmitter->m_weaponEmitterType = WeaponEmitterType::GunEmitter;
}
