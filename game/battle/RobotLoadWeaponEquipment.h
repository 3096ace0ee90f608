// The weapon mounts of a player robot (in battle and on the hangar's display robots): from the
// saved choices it hangs a weapon model under each mount point and, in battle, the emitters that
// fire from them; a gun of shape class Three or Four gets twin barrels. LookAtAim turns a weapon
// part toward the point under the crosshair; GunGuanTurns spins a barrel while its gun fires.
#pragma once

#include <memory>
#include <vector>

#include "battle_kit/WeaponEmitter.h"
#include "core/Behaviour.h"
#include "foundation/data/SavedProgress.h"
#include "math/Math.h"

class WeaponEquipmentControl;

class RobotControl;

class RobotLoadWeaponEquipment : public hv::Behaviour {
public:
    int leftWeaponID = 0, rightWeaponID = 0, topWeaponID = 0;
    hv::Ref<hv::Transform> leftPosition, topPosition, rightPosition;
    hv::Ref<hv::GameObject> leftWeaponEquipment, topWeaponEquipment, rightWeaponEquipment;
    std::shared_ptr<PlayerWeapon> leftPlayerWeapon, rightPlayerWeapon, topPlayerWeapon;
    WeaponEmitterType leftWeaponEquipmentType = WeaponEmitterType::NULLEmitter;
    WeaponEmitterType topWeaponEquipmentType = WeaponEmitterType::NULLEmitter;
    WeaponEmitterType rightWeaponEquipmentType = WeaponEmitterType::NULLEmitter;
    int leftWeaponEquipmentID = 0, topWeaponEquipmentID = 0, rightWeaponEquipmentID = 0;
    hv::Ref<WeaponEmitter> leftWeaponEmitter, topWeaponEmitter, rightWeaponEmitter;
    hv::Ref<WeaponEmitter> leftWeaponAssociatedEmitter, rightWeaponAssociatedEmitter, topWeaponAssociatedEmitter;
    hv::Ref<RobotControl> robotCtrl;  // the robot on the same object, set by its init; not used
    std::vector<hv::Ref<WeaponEmitter>> weaponEmitters;  // left, top, right; a twin pair as two
    hv::Ref<hv::Transform> trackMissileEquipment;         // not used
    hv::Ref<WeaponEquipmentControl> leftWeaponEMCtrl, rightWeaponEMCtrl, topWeaponEMCtrl;  // missile pods

    // Battle: models, then emitters, then the missile pods.
    void init();
    // Hangar: models only.
    void initWeaponEquipment();
    // Reads the saved choices of GameData (done when the component is created).
    void readChoices();

    void awake() override { readChoices(); }
    void fields(hv::Fields& f) override;

private:
    struct Mount {
        EmitterPosition position;
        hv::Ref<hv::Transform>* point;
        hv::Ref<hv::GameObject>* model;
        std::shared_ptr<PlayerWeapon>* record;
        WeaponEmitterType* kind;
        int* shapeClass;
        int* weaponID;
        hv::Ref<WeaponEmitter>* emitter;
        hv::Ref<WeaponEmitter>* twin;
        hv::Ref<WeaponEquipmentControl>* pod;
    };
    std::vector<Mount> mounts();
    void buildModels();
    void buildEmitters();
    void buildEmitter(const Mount& m);
};

class LookAtAim : public hv::Behaviour {
public:
    hv::Quaternion originLocalRotation;
    hv::Quaternion wantedRotation;
    hv::Vector3 bulletScreenPos;  // not used
    float rotateSpeed = 2.0f;
    hv::Ref<hv::Transform> parentTran;
    int nIntveralFrameCount = 6;  // not used
    float angle = 0.0f;

    void awake() override;
    void start() override;
    void onEnable() override;
    void lateUpdate() override;
    void fields(hv::Fields& f) override;
};

class GunGuanTurns : public hv::Behaviour {
public:
    int speedRotate = 500;
    hv::Ref<WeaponEmitter> weaponEmitter;  // bound by the mount to the gun of its own mount

    void update() override;
    void fields(hv::Fields& f) override;
};

// A thruster flame: plays its "ThrusterUV" clip and turns about its own z axis.
class ThrusterControl : public hv::Behaviour {
public:
    float rotateSpeed = 200.0f;
    std::vector<std::string> animationName{"ThrusterUV"};

    void awake() override;
    void start() override;
    void onEnable() override;
    void update() override;
    void fields(hv::Fields& f) override;

private:
    void playClip();
};
