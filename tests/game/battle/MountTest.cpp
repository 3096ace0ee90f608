// Weapon mounts: what the player's robots and the AI robots and flying units carry, the top mount
// by the saved mount count, twin barrels and their firing, mount rolls.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "battle/RobotControl.h"
#include "battle/RobotLoadWeaponEquipment.h"
#include "battle_driver/GameController.h"
#include "battle_kit/GunEmitter.h"
#include "battle_kit/LightLaserEmitter.h"
#include "battle_kit/TrackMissileEmitter.h"
#include "core/GameObject.h"
#include "enemies/AIControl.h"
#include "enemies/AILoadWeaponEquipment.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/scene/NewGameObject.h"
#include "foundation/state/GameData.h"

using namespace hv;

TEST_F(BattleTest, ATwoMountRobotHasNoTopAndATwinGunFiresBothBarrels) {
    GameData::leftWeaponNatureID = 5;  // model 5: shape class Three, twin barrels
    startLevel(2);
    RobotControl& r = robot();
    RobotLoadWeaponEquipment& m = *r.weaponEquipmentCtrl;
    EXPECT_EQ(GameData::currentPlayerRobot->weaponNum, 2);
    EXPECT_EQ(m.topPlayerWeapon, nullptr);
    EXPECT_EQ(m.topWeaponEquipmentType, WeaponEmitterType::NULLEmitter);
    EXPECT_EQ(m.topWeaponEquipmentID, 0);
    EXPECT_EQ(r.topWeaponEmitter.get(), nullptr);
    ASSERT_NE(m.leftWeaponAssociatedEmitter.get(), nullptr);
    EXPECT_EQ(r.weaponEmitters.size(), 3u);  // the twin pair, then the launcher on the right
    EXPECT_NEAR(m.leftWeaponEquipment->transform().localEulerAngles().z, 180.0f, 0.01f);
    play();
    stepFrames(2);
    r.firEmitter();
    EXPECT_EQ(r.leftWeaponEmitter->currentState, WeaponState::EMITTING);
    EXPECT_EQ(m.leftWeaponAssociatedEmitter->currentState, WeaponState::EMITTING);
    r.stopFireEmitter();
    r.emitWeapon(r.leftWeaponEmitter.get());
    EXPECT_EQ(m.leftWeaponAssociatedEmitter->currentState, WeaponState::EMITTING);
    r.stopEmitWeapon(r.leftWeaponEmitter.get());
    EXPECT_EQ(m.leftWeaponAssociatedEmitter->currentState, WeaponState::READY);
    r.emitWeapon(r.rightWeaponEmitter.get());  // nothing locked: a launcher button does nothing
}

// The battle reads a robot's saved mount count by the hangar's rule: more than two carries the top
// mount (also a count of 7, as an edited save may hold), two or fewer none.
TEST_F(BattleTest, TheTopMountIsBuiltForAMountCountAboveTwo) {
    struct Count {
        int weaponNum;
        bool top;
    };
    for (const Count& c : {Count{7, true}, Count{3, true}, Count{2, false}, Count{-1, false}}) {
        SCOPED_TRACE(c.weaponNum);
        GameData::currentPlayerRobot = PlayerRobotData::getPlayerRobotData(2);  // a robot with a top mount point
        GameData::currentPlayerRobot->weaponNum = c.weaponNum;
        GameData::topWeaponNatureID = 9;  // a laser
        startLevel(2);
        RobotLoadWeaponEquipment& m = *robot().weaponEquipmentCtrl;
        EXPECT_EQ(m.topPlayerWeapon != nullptr, c.top);
        EXPECT_EQ(m.topWeaponEquipmentType, c.top ? WeaponEmitterType::LaserEmitter : WeaponEmitterType::NULLEmitter);
        EXPECT_EQ(m.topWeaponEquipment.get() != nullptr, c.top) << "its model";
        EXPECT_EQ(robot().topWeaponEmitter.get() != nullptr, c.top);
    }
    EXPECT_EQ(errors(), "");
}

TEST_F(BattleTest, AIMountsByNatureAndShape) {
    startLevel(2);
    NewGameObject& f = *NewGameObject::Instance();
    // A walking robot: no left weapon, a gun of model 5 on top (twin, side by side, roll 90).
    AILoadWeaponEquipment* walker = f.createAIRobots(2)->getComponent<AILoadWeaponEquipment>();
    walker->setLeftWeaponID(0);
    walker->setRightWeaponID(1);
    walker->setTopWeaponID(21);
    walker->m_aiNature = AINature::Robot;
    walker->init();
    EXPECT_EQ(walker->leftWeaponEquipment.get(), nullptr);
    EXPECT_EQ(walker->leftWeaponEmitter.get(), nullptr);
    EXPECT_EQ(walker->topWeaponEquipmentID, 3);
    EXPECT_NEAR(walker->topWeaponEquipment->transform().eulerAngles().z, 90.0f, 0.01f);
    ASSERT_EQ(walker->weaponEmitters.size(), 3u);  // top pair, then the right gun
    EXPECT_EQ(walker->weaponEmitters[0]->transform().localPosition(), Vector3(-1, 0, 4.5f));
    EXPECT_EQ(walker->weaponEmitters[1]->transform().localPosition(), Vector3(1, 0, 4.5f));
    EXPECT_EQ(walker->weaponEmitters[0]->gameObject().name(), "GunEmitter2");  // shells for model 5
    // A flying unit: emitters on every mount, no models.
    AILoadWeaponEquipment* flyer = f.createFlyNPC(1)->getComponent<AILoadWeaponEquipment>();
    flyer->setLeftWeaponID(1);
    flyer->setRightWeaponID(1);
    flyer->setTopWeaponID(1);
    flyer->m_aiNature = AINature::flyNPC;
    flyer->init();
    EXPECT_EQ(flyer->weaponEmitters.size(), 3u);
    EXPECT_EQ(flyer->leftWeaponEquipment.get(), nullptr);
    EXPECT_EQ(errors(), "");
}

// Every weapon the AI table names, built by the enemies' weapon loader on an AI owner, fires when
// its owner asks (the owner here only asks: no states of its own).
TEST_F(BattleTest, EveryWeaponAnAIRowNamesFires) {
    struct Owner : AIControlBase {};
    startLevel(2);
    play();
    std::set<int> covered;
    std::vector<std::shared_ptr<AIStruct>> rows;
    for (const std::shared_ptr<AIStruct>& row : AIData::list()) {
        if (row->aiModelID != static_cast<int>(AINature::Robot) && row->aiModelID != static_cast<int>(AINature::flyNPC)) continue;
        bool adds = false;
        for (int id : {row->aiWeapon1ID, row->aiWeapon2ID, row->aiWeapon3ID}) adds |= id > 0 && covered.insert(id).second;
        if (adds) rows.push_back(row);
    }
    ASSERT_GT(covered.size(), 50u);
    std::vector<Owner*> owners;
    for (size_t i = 0; i < rows.size(); ++i) {
        const AIStruct& row = *rows[i];
        GameObject* go = GameObject::create("Owner");
        go->setLayer(BattleLayers::aiRobot());
        go->transform().setPosition({-90.0f + 20.0f * static_cast<float>(i % 10), 40.0f, -60.0f + 30.0f * static_cast<float>(i / 10)});
        auto* owner = go->addComponent<Owner>();
        owner->hasDeath = false;
        owner->m_AiNature = static_cast<AINature>(row.aiModelID);
        owner->attackPosition = go->transform().position() + Vector3(0, 0, 50);
        auto* loader = go->addComponent<AILoadWeaponEquipment>();
        for (auto [name, ref] : {std::pair{"MountLeft", &loader->leftPosition}, {"MountRight", &loader->rightPosition},
                                 {"MountTop", &loader->topPosition}}) {
            GameObject* mount = GameObject::create(name);
            mount->transform().setParent(&go->transform(), false);
            *ref = &mount->transform();
        }
        loader->setLeftWeaponID(row.aiWeapon1ID);
        loader->setRightWeaponID(row.aiWeapon2ID);
        loader->setTopWeaponID(row.aiWeapon3ID);
        loader->m_aiNature = owner->m_AiNature;
        loader->init();
        for (Ref<WeaponEmitter>& e : loader->weaponEmitters) {
            e->thisAICtrl = owner;
            e->isAI = true;
            e->setLayerMask(NPCType::AINPC);
            e->init();
            e->changeState(WeaponState::EMITTING);
        }
        owners.push_back(owner);
        ASSERT_FALSE(loader->weaponEmitters.empty()) << row.aiID;
    }
    stepSeconds(1.5);  // past a launcher's wind-up
    for (Owner* owner : owners)
        for (Ref<WeaponEmitter>& e : owner->getComponent<AILoadWeaponEquipment>()->weaponEmitters) {
            ASSERT_TRUE(e && e->m_weapon);
            if (auto* gun = dynamic_cast<GunEmitter*>(e.get()))
                EXPECT_LT(gun->currentMagazineCount, gun->m_weapon->magazineSize / 2) << "gun " << gun->weaponID;
            else if (auto* laser = dynamic_cast<LightLaserEmitter*>(e.get()))
                EXPECT_TRUE(laser->isEmitting && laser->laserCtrl->usedCount() == 1) << "laser " << laser->weaponID;
            else if (auto* launcher = dynamic_cast<TrackMissileEmitter*>(e.get()))
                // The salvo went (its missiles may have met something already) and the reload runs.
                EXPECT_TRUE(launcher->currentState == WeaponState::RELOAD && launcher->salvoTarget) << "launcher " << launcher->weaponID;
            else
                ADD_FAILURE() << "an emitter of no kind";
        }
    EXPECT_EQ(errors(), "");
}
