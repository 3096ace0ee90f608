// The laser: its energy cycle, the beam's damage ticks growing with age and kept per struck body,
// the fade, the beams of a removed owner, slowing, and what the lowest quality leaves out.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BattleFixture.h"
#include "battle/RobotControl.h"
#include "battle_driver/GameController.h"
#include "battle_kit/BattleStats.h"
#include "battle_kit/Laser.h"
#include "battle_kit/LightLaserEmitter.h"
#include "core/GameObject.h"
#include "core/Template.h"
#include "enemies/AIControl.h"
#include "foundation/state/GlobalData.h"
#include "physics/Collider.h"
#include "render/Material.h"

using namespace hv;

namespace {
// A lockable body that records what beams charge it and ask of it.
struct Charge {
    float age, damage;
};

template <class Base>
class Probe : public Base {
public:
    std::vector<Charge> charges;
    std::vector<float> slowed;
    hv::Ref<Laser> beam;  // whose age the charges are stamped with
    void countDamage(float d, int) override { charges.push_back({beam ? beam->timeFlag : 0.0f, d}); }
    void setRecudeAISpeedFromLaser(float r) override { slowed.push_back(r); }
    float total() const {
        float s = 0;
        for (const Charge& c : charges) s += c.damage;
        return s;
    }
};
using EnemyProbe = Probe<AIControlBase>;  // as an AI robot
using BossProbe = Probe<NPCControl>;      // as the boss or the snipe target

template <class P>
P* makeProbe(Vector3 at, const char* name = "Probe") {
    GameObject* go = GameObject::create(name);
    go->setLayer(BattleLayers::aiRobot());
    go->transform().setPosition(at);
    go->addComponent<BoxCollider>()->setSize({6, 10, 6});
    P* p = go->addComponent<P>();
    p->hasDeath = false;
    return p;
}

// A laser emitter of the player (or of an AI) standing in the air, facing +z.
LightLaserEmitter* makeLaser(int weaponID, bool ai = false, Vector3 at = {0, 60, -60}) {
    GameObject* go = instantiate(TemplateRef("weapons/LaserEmitter"));
    go->transform().setPosition(at);
    auto* e = go->getComponent<LightLaserEmitter>();
    e->weaponID = weaponID;
    e->isAI = ai;
    e->setLayerMask(ai ? NPCType::AINPC : NPCType::PlayerNPC);
    e->init();
    return e;
}

// Gives the beams a damage of 10 per second of contact, an instant reach and a long store.
void tune(LightLaserEmitter& e, float damage = 10.0f) {
    LaserControl& pool = *e.laserCtrl;
    pool.weaponDamage = damage;
    pool.speed = 5000.0f;
    pool.init();
    e.timeAlive = e.energyTime = 60.0f;
}

Laser* beamOf(LightLaserEmitter& e) { return e.laserCtrl->usingList.empty() ? nullptr : e.laserCtrl->usingList.front().get(); }
}  // namespace

using LaserTest = BattleTest;

TEST_F(LaserTest, TheEnergyCycle) {
    startLevel(2);
    LightLaserEmitter* e = makeLaser(48);  // Beam B: 8 s of beam, refill 2 a second
    ASSERT_EQ(e->timeAlive, 8.0f);
    ASSERT_EQ(e->backSpeed, 2.0f);
    EXPECT_TRUE(e->isLaserFullRecovery());
    // Frames until the laser leaves `state` (or gives up after `limit` seconds).
    auto secondsIn = [&](WeaponState state, double limit) {
        int frames = 0;
        while (e->currentState == state && frames * kFrame < limit) stepFrames(1), ++frames;
        return frames * kFrame;
    };
    e->changeState(WeaponState::EMITTING);
    stepFrames(1);
    EXPECT_EQ(e->laserCtrl->usedCount(), 1);  // the span's beam leaves on its first frame
    EXPECT_NEAR(kFrame + secondsIn(WeaponState::EMITTING, 10.0), 8.0, 0.05);
    EXPECT_EQ(e->laserCtrl->usedCount(), 1);  // one beam per span, fading now
    EXPECT_EQ(e->currentState, WeaponState::RELOAD);
    EXPECT_LT(e->getCurrentReloadRatio(), 0.1f);
    EXPECT_NEAR(secondsIn(WeaponState::RELOAD, 5.0), 2.4, 0.05);  // to 30 % at one unit a second
    EXPECT_EQ(e->currentState, WeaponState::READY);
    EXPECT_EQ(e->getCurrentReloadRatio(), 1.0f);
    // From 2.4 to 7.6 (95 %) at two units a second: the main fire button takes it again.
    int frames = 0;
    while (!e->isLaserFullRecovery() && frames < 500) stepFrames(1), ++frames;
    EXPECT_NEAR(frames * kFrame, 2.6, 0.05);
    EXPECT_NEAR(e->getCurrentMagazineCountRatio(), 0.95f, 0.01f);

    // Released with 20 % left: one READY frame, then RELOAD.
    e->energyTime = 1.6f;
    e->changeState(WeaponState::EMITTING);
    e->changeState(WeaponState::READY);
    EXPECT_EQ(e->currentState, WeaponState::READY);
    stepFrames(1);
    EXPECT_EQ(e->currentState, WeaponState::RELOAD);
}

TEST_F(LaserTest, AnAILaserWaitsForAFullStoreAndRechargesSlowly) {
    startLevel(2);
    LightLaserEmitter* e = makeLaser(48, true);
    e->energyTime = 0.98f * e->timeAlive;
    e->changeState(WeaponState::EMITTING);
    EXPECT_EQ(e->currentState, WeaponState::READY);
    e->energyTime = 0.99f * e->timeAlive;
    e->changeState(WeaponState::EMITTING);
    EXPECT_EQ(e->currentState, WeaponState::EMITTING);
    e->changeState(WeaponState::RELOAD);
    e->energyTime = 0.0f;
    stepSeconds(1.0);
    EXPECT_NEAR(e->energyTime, 0.25f, 0.02f);
}

TEST_F(LaserTest, AResetEndsTheSpanAndAnEmptyPoolSpendsNothing) {
    startLevel(2);
    LightLaserEmitter* e = makeLaser(48);
    e->changeState(WeaponState::EMITTING);
    stepSeconds(1.0);
    float energy = e->energyTime;
    e->reset();  // a replay: the energy stays, no beam is left
    EXPECT_EQ(e->currentState, WeaponState::READY);
    EXPECT_FALSE(e->isEmitting);
    EXPECT_EQ(e->laserCtrl->usedCount(), 0);
    EXPECT_NEAR(e->energyTime, energy, 1e-4f);
    e->energyTime = e->timeAlive;
    e->changeState(WeaponState::EMITTING);
    stepFrames(1);
    EXPECT_EQ(e->laserCtrl->usedCount(), 1);  // the next span fires its beam

    e->changeState(WeaponState::READY);
    stepSeconds(1.0);  // the beam has faded back into the pool
    std::vector<Laser*> taken;
    while (Laser* b = e->laserCtrl->takeFree()) taken.push_back(b);
    e->energyTime = e->timeAlive;
    e->changeState(WeaponState::EMITTING);
    stepSeconds(0.5);
    EXPECT_EQ(e->energyTime, e->timeAlive);  // no beam, no drain
    EXPECT_EQ(e->currentState, WeaponState::EMITTING);
    e->laserCtrl->recycle(taken.front());
    stepSeconds(0.5);
    EXPECT_LT(e->energyTime, e->timeAlive - 0.4f);
    EXPECT_TRUE(e->isEmitting);
}

TEST_F(LaserTest, GlowAndBeamLookByGradeAndModel) {
    startLevel(2);
    struct Case {
        int grade;
        const char* glow;
        const char* beam;
    } cases[] = {{1, "Weapon/LaserGlowBlue", "Weapon/LaserBlue"}, {4, "Weapon/LaserGlowRed", "Weapon/LaserRed"},
                 {5, "Weapon/LaserGlowYellow", "Weapon/LaserYellow"}, {0, "Weapon/LaserGlowBlue", "Weapon/LaserBlue"},
                 {6, "Weapon/LaserGlowBlue", "Weapon/LaserBlue"}};
    std::shared_ptr<WeaponStruct> row = WeaponData::getWeaponData(56);  // Prism D: model 4
    const int grade = row->gradeID;
    for (const Case& c : cases) {
        row->gradeID = c.grade;
        LightLaserEmitter* e = makeLaser(56);
        EXPECT_EQ(e->laserBack->sharedMaterial(), Material::find(c.glow)) << c.grade;
        Laser* beam = e->laserCtrl->useableList.front().get();
        if (c.grade >= 1 && c.grade <= 5) {
            EXPECT_EQ(beam->lineRenderer->sharedMaterial(), Material::find(c.beam)) << c.grade;
        }
        EXPECT_FLOAT_EQ(beam->lineRenderer->startWidth(), 4.0f);
        EXPECT_FLOAT_EQ(beam->lineRenderer->endWidth(), 4.5f);
    }
    row->gradeID = grade;
}

TEST_F(LaserTest, TicksGrowWithTheBeamsAge) {
    startLevel(2);
    EnemyProbe* p = makeProbe<EnemyProbe>({0, 60, -30});
    LightLaserEmitter* e = makeLaser(41);
    tune(*e);
    int hits = BattleStats::laserHits;
    e->changeState(WeaponState::EMITTING);
    stepFrames(1);
    p->beam = beamOf(*e);
    stepSeconds(6.0);
    ASSERT_GE(p->charges.size(), 12u);
    // A tick every 0.4 s at the highest quality: about 0.4 s of contact × 10 × the age weight.
    EXPECT_NEAR(p->charges.front().damage, 4.0f, 0.5f);
    EXPECT_LT(p->charges.front().age, 0.5f);
    for (const Charge& c : p->charges) {
        float weight = c.age < 1.0f ? 1.0f : c.age < 2.0f ? 2.0f : c.age < 3.0f ? 3.0f : c.age < 4.0f ? 4.0f : 5.0f;
        EXPECT_NEAR(c.damage, 0.4f * 10.0f * weight, 0.5f * weight) << c.age;
    }
    EXPECT_EQ(BattleStats::laserHits, hits + 1);  // one beam, one hit

    // Stopped: the tail runs up in about half a second; contact after the last tick is not charged.
    size_t ticks = p->charges.size();
    e->changeState(WeaponState::READY);
    Laser* beam = beamOf(*e);
    ASSERT_NE(beam, nullptr);
    EXPECT_TRUE(beam->isStopShoot);
    stepSeconds(0.4);
    EXPECT_GT(beam->startDistance, 0.5f * beam->distanceCurrent);
    EXPECT_EQ(e->laserCtrl->usedCount(), 1);
    stepSeconds(0.2);
    EXPECT_EQ(e->laserCtrl->usedCount(), 0);
    EXPECT_EQ(p->charges.size(), ticks);
    EXPECT_EQ(errors(), "");
}

TEST_F(LaserTest, ABeamSweptAcrossTwoBodiesChargesEachForItsOwnContact) {
    startLevel(2);
    EnemyProbe* a = makeProbe<EnemyProbe>({0, 60, -30}, "A");
    EnemyProbe* b = makeProbe<EnemyProbe>({30, 60, -30}, "B");
    LightLaserEmitter* e = makeLaser(41);
    tune(*e);
    e->changeState(WeaponState::EMITTING);
    stepFrames(1);
    a->beam = b->beam = beamOf(*e);
    stepSeconds(0.8);  // on A
    e->transform().lookAt(b->transform().position());
    stepSeconds(1.6);  // on B
    // A is charged its 0.8 s in the first second (weight 1), by the tick after the turn at the latest.
    EXPECT_NEAR(a->total(), 0.8f * 10.0f, 1.0f);
    for (const Charge& c : a->charges) EXPECT_LT(c.age, 0.9f);
    ASSERT_FALSE(b->charges.empty());
    for (const Charge& c : b->charges) EXPECT_GT(c.age, 0.8f);
    EXPECT_GT(b->total(), 1.2f * 10.0f * 2.0f);  // mostly at weight 2 and 3
}

TEST_F(LaserTest, ChargesFollowTheStruckRobotWhenTheEnemyListShifts) {
    startLevel(2);
    play();
    stepSeconds(2.0);  // the enemies stand on the ground
    std::vector<Ref<AIControl>>& list = driver().aiCtrl;
    ASSERT_GE(list.size(), 2u);
    AIControl* first = list[0].get();
    AIControl* struck = list[1].get();
    Vector3 aim = struck->transform().position() + Vector3(0, 4, 0);
    LightLaserEmitter* e = makeLaser(41, false, aim + Vector3(0, 30, 0));  // straight down onto it
    e->transform().lookAt(aim);
    tune(*e, 2000.0f);
    float shieldFirst = first->currentShieldNum, shieldStruck = struck->currentShieldNum;
    e->changeState(WeaponState::EMITTING);
    stepSeconds(0.2);
    list.erase(list.begin());  // the enemy before it leaves the list before the tick
    stepSeconds(0.3);
    EXPECT_LT(struck->currentShieldNum, shieldStruck);
    EXPECT_EQ(first->currentShieldNum, shieldFirst);
}

TEST_F(LaserTest, ABeamOfARemovedOwnerChargesAtOnceAndGoes) {
    startLevel(2);
    RobotControl& r = robot();
    Vector3 body = r.transform().position() + Vector3(0, 5, 0);
    LightLaserEmitter* e = makeLaser(41, true, body + Vector3(0, 30, 0));  // an enemy's beam from above
    e->transform().lookAt(body);
    tune(*e, 500.0f);
    r.currentShieldNum = 1e6f;
    e->changeState(WeaponState::EMITTING);
    stepSeconds(0.3);  // contact gathered, no tick yet
    Ref<Laser> beam = beamOf(*e);
    ASSERT_TRUE(beam);
    EXPECT_GT(beam->rayPlayerTime, 0.1f);
    float shield = r.currentShieldNum;
    e->gameObject().setActive(false);  // the owner is gone
    stepFrames(2);
    EXPECT_LT(r.currentShieldNum, shield);
    EXPECT_FALSE(beam);
}

TEST_F(LaserTest, SlowingAsksRobotsOnlyWithTheChipAndTheBossAlways) {
    startLevel(2);
    EnemyProbe* robotProbe = makeProbe<EnemyProbe>({0, 60, -30}, "Robot");
    BossProbe* bossProbe = makeProbe<BossProbe>({40, 60, -30}, "Boss");
    LightLaserEmitter* plain = makeLaser(41);
    LightLaserEmitter* slowing = makeLaser(41, false, {40, 60, -60});
    tune(*plain);
    tune(*slowing);
    slowing->recudeAISpeedFromLaser(30.0f);
    plain->changeState(WeaponState::EMITTING);
    slowing->changeState(WeaponState::EMITTING);
    stepSeconds(0.5);
    EXPECT_TRUE(robotProbe->slowed.empty());  // a plain beam does not slow a robot
    ASSERT_FALSE(bossProbe->slowed.empty());
    EXPECT_EQ(bossProbe->slowed.front(), 30.0f);
    plain->changeState(WeaponState::READY);
    slowing->changeState(WeaponState::READY);
    stepSeconds(1.0);
    bossProbe->slowed.clear();
    // Turned round: the slowing beam on the robot, the plain one on the boss (ratio 0).
    plain->transform().setPosition({40, 60, -60});
    slowing->transform().setPosition({0, 60, -60});
    plain->changeState(WeaponState::EMITTING);
    slowing->changeState(WeaponState::EMITTING);
    stepSeconds(0.5);
    ASSERT_FALSE(robotProbe->slowed.empty());
    EXPECT_EQ(robotProbe->slowed.front(), 30.0f);
    ASSERT_FALSE(bossProbe->slowed.empty());
    EXPECT_EQ(bossProbe->slowed.front(), 0.0f);
}

TEST_F(LaserTest, TheLowestQualityDrawsThinBeamsWithoutHitEffects) {
    GlobalData::qualityLevel = Quality::Worst;
    startLevel(2);
    EnemyProbe* p = makeProbe<EnemyProbe>({0, 60, -30});
    LightLaserEmitter* e = makeLaser(66);  // Nova D: model 6
    Laser* beam = e->laserCtrl->useableList.front().get();
    EXPECT_FLOAT_EQ(beam->lineRenderer->startWidth(), 2.4f);
    EXPECT_FLOAT_EQ(beam->lineRenderer->endWidth(), 2.4f);
    tune(*e);
    e->changeState(WeaponState::EMITTING);
    stepSeconds(3.5);
    ASSERT_NE(laserHitPool(), nullptr);
    EXPECT_EQ(laserHitPool()->usedCount(), 0);
    // A tick every 1.6 s, each charging 1.6 s of contact; the first comes in the second second.
    ASSERT_GE(p->charges.size(), 2u);
    EXPECT_NEAR(p->charges.front().damage, 1.6f * 10.0f * 2.0f, 3.0f);
}
