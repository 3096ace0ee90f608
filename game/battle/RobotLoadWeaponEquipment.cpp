/*
 * Equips the three weapon mounts of a player robot and animates the moving parts of weapons and
 * thrusters. The saved choices are first read into fields for each mount; buildModels then hangs
 * the models and buildEmitters the emitters, both walking the table from mounts(), whose pointers
 * lead back to those fields. Choices must be read before either build, and models must stand
 * before emitters, because a mount without a model gets no emitter. A barrel's GunGuanTurns is
 * handed its mount's emitter here and polls that emitter's state each frame. LookAtAim and
 * ThrusterControl run on their own frame callbacks.
 */
#include "battle/RobotLoadWeaponEquipment.h"

#include "anim/Animation.h"
#include "battle/WeaponEquipmentControl.h"
#include "battle_kit/BattleTypes.h"
#include "battle_kit/PlayDisplay.h"
#include "battle_kit/PlayerRobotState.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "base/Log.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "foundation/data/DesignTables.h"
#include "foundation/state/GameData.h"
#include "foundation/state/GlobalData.h"
#include "foundation/scene/NewGameObject.h"

using namespace hv;

HV_REGISTER_COMPONENT(RobotLoadWeaponEquipment);
HV_REGISTER_COMPONENT(LookAtAim);
HV_REGISTER_COMPONENT(GunGuanTurns);
HV_REGISTER_COMPONENT(ThrusterControl);

namespace {
// The result goes into the log texts and also into the key of the missing mount point error, so
// each mount of a robot has its own key.
const char* mountName(EmitterPosition p) {
    switch (p) {
        case EmitterPosition::Left: return "left";
        case EmitterPosition::Right: return "right";
        case EmitterPosition::Top: return "top";
        default: return "?";
    }
}

// NULLEmitter would also come out as "gun"; buildModels therefore tests for it before it reports a
// missing model.
const char* kindName(WeaponEmitterType k) {
    switch (k) {
        case WeaponEmitterType::LaserEmitter: return "laser";
        case WeaponEmitterType::MissileEmitter: return "missile launcher";
        default: return "gun";
    }
}
}  // namespace

void RobotLoadWeaponEquipment::fields(Fields& f) {
    f("leftPosition", leftPosition);
    f("topPosition", topPosition);
    f("rightPosition", rightPosition);
}

// Fills the fields in dependent steps: records, then weapon IDs, then the kind and shape class
// derived from each ID. A mount without a record gets weapon ID 0, and its kind and class are
// still looked up from that 0. Existing models and emitters are left alone, so new choices show
// after the next build.
void RobotLoadWeaponEquipment::readChoices() {
    leftPlayerWeapon = PlayerWeaponData::getPlayerWeaponData(GameData::leftWeaponNatureID);
    rightPlayerWeapon = PlayerWeaponData::getPlayerWeaponData(GameData::rightWeaponNatureID);
    const PlayerRobotStruct* robot = GameData::currentPlayerRobot.get();
    // A top weapon may still be saved while the current robot has no top mount. The record is then
    // left null, which makes buildModels skip the mount.
    topPlayerWeapon = robot && hasTopMount(robot->weaponNum) ? PlayerWeaponData::getPlayerWeaponData(GameData::topWeaponNatureID) : nullptr;
    leftWeaponID = leftPlayerWeapon ? leftPlayerWeapon->weaponID : 0;
    rightWeaponID = rightPlayerWeapon ? rightPlayerWeapon->weaponID : 0;
    topWeaponID = topPlayerWeapon ? topPlayerWeapon->weaponID : 0;
    leftWeaponEquipmentType = WeaponEmitter::kindOf(WeaponData::getWeaponType(leftWeaponID));
    rightWeaponEquipmentType = WeaponEmitter::kindOf(WeaponData::getWeaponType(rightWeaponID));
    topWeaponEquipmentType = WeaponEmitter::kindOf(WeaponData::getWeaponType(topWeaponID));
    leftWeaponEquipmentID = WeaponEmitter::equipmentIDOf(leftWeaponID);
    rightWeaponEquipmentID = WeaponEmitter::equipmentIDOf(rightWeaponID);
    topWeaponEquipmentID = WeaponEmitter::equipmentIDOf(topWeaponID);
}

// Each row points at this object's own members, so a write such as *m.model = model lands in
// leftWeaponEquipment and its siblings. The rows are valid while this component lives. Their
// order, left, top, right, is also the order in which weaponEmitters is filled.
std::vector<RobotLoadWeaponEquipment::Mount> RobotLoadWeaponEquipment::mounts() {
    return {
        {EmitterPosition::Left, &leftPosition, &leftWeaponEquipment, &leftPlayerWeapon, &leftWeaponEquipmentType,
         &leftWeaponEquipmentID, &leftWeaponID, &leftWeaponEmitter, &leftWeaponAssociatedEmitter, &leftWeaponEMCtrl},
        {EmitterPosition::Top, &topPosition, &topWeaponEquipment, &topPlayerWeapon, &topWeaponEquipmentType,
         &topWeaponEquipmentID, &topWeaponID, &topWeaponEmitter, &topWeaponAssociatedEmitter, &topWeaponEMCtrl},
        {EmitterPosition::Right, &rightPosition, &rightWeaponEquipment, &rightPlayerWeapon, &rightWeaponEquipmentType,
         &rightWeaponEquipmentID, &rightWeaponID, &rightWeaponEmitter, &rightWeaponAssociatedEmitter, &rightWeaponEMCtrl},
    };
}

// Works from the fields as readChoices last left them; after a change of choice, readChoices has
// to run first or the previous weapons are built again.
void RobotLoadWeaponEquipment::initWeaponEquipment() { buildModels(); }

void RobotLoadWeaponEquipment::init() {
    buildModels();
    buildEmitters();
    // The pod is written for each mount, so a mount that no longer holds a missile launcher has
    // its earlier reference cleared.
    for (const Mount& m : mounts()) {
        GameObject* model = m.model->get();
        *m.pod = model && *m.kind == WeaponEmitterType::MissileEmitter ? model->getComponent<WeaponEquipmentControl>() : nullptr;
    }
}

// Replaces the model on each mount. The reference is cleared before any check, so a mount skipped
// for lack of a record, mount point or template ends up null, and buildEmitters passes over it.
void RobotLoadWeaponEquipment::buildModels() {
    NewGameObject* factory = NewGameObject::Instance();
    for (const Mount& m : mounts()) {
        if (GameObject* old = m.model->get()) destroy(old);
        *m.model = nullptr;
        const PlayerWeapon* record = m.record->get();
        if (!record) continue;
        Transform* point = m.point->get();
        if (!point) {
            Log::errorOnce(str("mount point ", gameObject().name(), mountName(m.position)),
                           str("robot ", gameObject().name(), ": no ", mountName(m.position), " mount point; that mount stays empty"));
            continue;
        }
        // Tested after the record and the mount point, so a robot with no weapon to hang reports
        // no missing factory. Without a factory no later mount could be filled either, hence
        // return and not continue.
        if (!factory) {
            Log::errorOnce("factory", "weapon mounts: no object-template factory (NewGameObject)");
            return;
        }
        int index = static_cast<int>(record->weaponEquipmentID);
        GameObject* model = nullptr;
        // The model is picked by the type stored in the saved record, while the roll below and the
        // emitters go by the kind that readChoices derived from the weapon ID.
        switch (record->weaponEmiiterType) {
            case WeaponEmitterType::GunEmitter: model = factory->createWeaponEquipmentGun(index); break;
            case WeaponEmitterType::LaserEmitter: model = factory->createWeaponEquipmentLaser(index); break;
            case WeaponEmitterType::MissileEmitter: model = factory->createWeaponEquipmentMissile(index); break;
            default: break;
        }
        if (!model) {
            // NULLEmitter takes the default branch above and leaves the model null on purpose, so
            // it is no error.
            if (record->weaponEmiiterType != WeaponEmitterType::NULLEmitter)
                Log::errorOnce(str("mount model ", static_cast<int>(record->weaponEmiiterType), "/", index),
                               str("weapon mounts: no ", kindName(record->weaponEmiiterType), " model ", index, " in the factory"));
            continue;
        }
        // The parent comes first because the local position set below is relative to it; zero then
        // puts the model exactly on the mount point.
        model->transform().setParent(point, false);
        // A negative index means there is no such layer, and the model keeps the one it has.
        if (int layer = BattleLayers::playerRobot(); layer >= 0) model->setLayer(layer);
        model->transform().setLocalPosition(Vector3::zero);
        model->transform().setEulerAngles(Vector3::zero);
        float roll = WeaponEmitter::mountRoll(m.position, *m.kind, *m.shapeClass);
        if (roll != 0.0f) model->transform().setEulerAngles({0.0f, 0.0f, roll});
        *m.model = model;
    }
}

// Starts from an empty list and null references, so a mount skipped below does not keep an emitter
// from an earlier build.
void RobotLoadWeaponEquipment::buildEmitters() {
    weaponEmitters.clear();
    leftWeaponEmitter = topWeaponEmitter = rightWeaponEmitter = nullptr;
    leftWeaponAssociatedEmitter = topWeaponAssociatedEmitter = rightWeaponAssociatedEmitter = nullptr;
    for (const Mount& m : mounts()) {
        if (!m.model->get() || !m.point->get()) continue;
        buildEmitter(m);
        // A spinning barrel follows the gun of its own mount.
        if (WeaponEmitter* main = m.emitter->get())
            for (GunGuanTurns* barrel : m.model->get()->getComponentsInChildren<GunGuanTurns>(true)) barrel->weaponEmitter = main;
    }
}

// Creates the emitter objects for one mount, by its kind. An emitter is hung under the mount
// point, beside the model and not inside it. The mount's references stay null when the template or
// its emitter component is missing, and that mount then does not fire.
void RobotLoadWeaponEquipment::buildEmitter(const Mount& m) {
    NewGameObject* factory = NewGameObject::Instance();
    if (!factory) return;
    Transform* point = m.point->get();
    int weaponID = *m.weaponID;
    // Parents first, then sets position and scale, as both are local values measured against the
    // mount point.
    auto hang = [&](GameObject* go, Vector3 local) {
        go->transform().setParent(point, false);
        go->transform().setLocalPosition(local);
        go->transform().setLocalScale(Vector3::one);
    };
    // Finds the emitter on a new object and gives it the mount's weapon ID. A null object yields
    // null without a message, since the callers report a missing template themselves.
    auto emitterOf = [&](GameObject* go) -> WeaponEmitter* {
        WeaponEmitter* e = go ? go->getComponent<WeaponEmitter>() : nullptr;
        if (go && !e)
            Log::errorOnce(str("emitter component ", static_cast<int>(*m.kind)),
                           str("weapon mounts: the ", kindName(*m.kind), " emitter template has no emitter component; the ",
                               mountName(m.position), " mount does not fire"));
        if (e) e->weaponID = weaponID;
        return e;
    };
    auto logged = [](const char* what) {
        Log::errorOnce(str("emitter template ", what), str("weapon mounts: no ", what, " emitter template in the factory"));
    };
    switch (*m.kind) {
        case WeaponEmitterType::MissileEmitter: {
            GameObject* go = factory->createWeaponEmitterMissile();
            if (!go) return logged("missile");
            WeaponEmitter* e = emitterOf(go);
            // The object is hung even if the emitter component was not found, so it does not stay
            // behind unparented.
            hang(go, Vector3::zero);
            if (!e) return;
            weaponEmitters.emplace_back(e);
            if (m.position == EmitterPosition::Top) e->weaponEmitterPosition = EmitterPosition::Top;
            *m.emitter = e;
            return;
        }
        case WeaponEmitterType::LaserEmitter: {
            GameObject* go = factory->createWeaponEmitterLaser();
            if (!go) return logged("laser");
            WeaponEmitter* e = emitterOf(go);
            hang(go, {0, 0, 5});
            if (!e) return;
            weaponEmitters.emplace_back(e);
            *m.emitter = e;
            return;
        }
        case WeaponEmitterType::GunEmitter: {
            const WeaponStruct* row = WeaponData::getWeaponData(weaponID).get();
            // Template 2 is for weapon models that fire shells, 1 for the rest. A weapon without a
            // table row also gets 1, because the test stops at the null row.
            const int templ = row && WeaponData::firesShells(row->weaponModelID) ? 2 : 1;
            // The turn given to the "bulletShotBack" child differs in yaw by mount: 180 on the
            // left, 0 on the right, 90 on top.
            Vector3 back = m.position == EmitterPosition::Left    ? Vector3(0, 180, 90)
                           : m.position == EmitterPosition::Right ? Vector3(0, 0, 90)
                                                                  : Vector3(0, 90, 90);
            // Builds one barrel at the given offset and adds it to weaponEmitters. It runs once
            // for a single gun and twice for a twin, so each barrel is an entry of its own.
            auto makeGun = [&](Vector3 local) -> WeaponEmitter* {
                GameObject* go = factory->createWeaponEmitterGun(templ);
                if (!go) {
                    logged("gun");
                    return nullptr;
                }
                WeaponEmitter* e = emitterOf(go);
                hang(go, local);
                if (Transform* shot = go->transform().find("bulletShotBack")) shot->setLocalEulerAngles(back);
                if (e) weaponEmitters.emplace_back(e);
                return e;
            };
            int c = *m.shapeClass;
            // Classes 3 and 4 get two barrels, 2 units apart. On the top mount class 3 puts them
            // side by side at x -1 and 1; class 4, or class 3 on a side mount, puts them at y -1
            // and 1. The second one becomes the main emitter, which is what spinning barrels
            // follow, and the first its associated one.
            if (c == 3 || c == 4) {
                bool sideBySide = m.position == EmitterPosition::Top && c == 3;
                WeaponEmitter* first = makeGun(sideBySide ? Vector3(-1, 0, 5) : Vector3(0, -1, 5));
                WeaponEmitter* second = makeGun(sideBySide ? Vector3(1, 0, 5) : Vector3(0, 1, 5));
                *m.twin = first;
                *m.emitter = second;
            } else {
                *m.emitter = makeGun({0, 0, 5});
            }
            return;
        }
        default: return;
    }
}

// ---- LookAtAim

void LookAtAim::fields(Fields& f) { f("rotateSpeed", rotateSpeed); }

// Keeps the rest pose that onEnable and lateUpdate return to, so it must be taken before anything
// turns the part.
void LookAtAim::awake() { originLocalRotation = transform().localRotation(); }

void LookAtAim::start() {
    // The robot's head gives the forward direction for the angle test in lateUpdate. At the Worst
    // quality level the component switches itself off and the part stays at rest.
    PlayerRobotState* robot = PlayerRobotState::instance();
    parentTran = robot ? robot->head.get() : nullptr;
    setEnabled(GlobalData::qualityLevel > Quality::Worst);
}

void LookAtAim::onEnable() { transform().setLocalRotation(originLocalRotation); }

// Eases the part by a share of the remaining turn each frame: with rotateSpeed 2 and a 0.02 s
// frame, 4 percent. Without a sight bead it eases back to rest in local space; with one it turns
// in world space toward the hit point.
void LookAtAim::lateUpdate() {
    float f = rotateSpeed * Time::deltaTime();
    PlayDisplay* display = PlayDisplay::instance();
    if (!display || !display->sightBeadShown()) {
        transform().setLocalRotation(Quaternion::Slerp(transform().localRotation(), originLocalRotation, f));
        return;
    }
    Transform* parent = parentTran.get();
    if (!parent) return;
    Vector3 p = display->sightBeadHitInfoPoint;
    Vector3 q = transform().position();
    Vector3 toAim = p - q;
    // A hit point on top of the part gives no direction to look along.
    if (toAim.sqrMagnitude() < 1e-10f) return;
    angle = Vector3::Angle(parent->forward(), toAim);
    float ground = Vector2(toAim.x, toAim.z).magnitude();
    // The distance is taken on the ground plane, without height: an offset of (9, 5, 12) gives
    // exactly 15 and fails, (12, 5, 16) gives 20 and passes. When either test fails, the part
    // holds its present rotation and does not return to rest.
    if (ground > 15.0f && angle < 60.0f) {
        wantedRotation = Quaternion::LookRotation(toAim);
        transform().setRotation(Quaternion::Slerp(transform().rotation(), wantedRotation, f));
    }
}

// ---- GunGuanTurns

void GunGuanTurns::fields(Fields& f) { f("speedRotate", speedRotate); }

void GunGuanTurns::update() {
    WeaponEmitter* e = weaponEmitter.get();
    // The barrel stops at once when the gun leaves EMITTING; there is no spin-down.
    if (!e || e->currentState != WeaponState::EMITTING) return;
    transform().rotate(Vector3::forward, static_cast<float>(speedRotate) * Time::deltaTime(), Space::Self);
}

// ---- ThrusterControl

void ThrusterControl::fields(Fields& f) {
    f("rotateSpeed", rotateSpeed);
    f("animationName", animationName);
}

// Plays the first name in the list; later names are not used. An object without an Animation, a
// name or that clip is left alone, so the flame then merely turns.
void ThrusterControl::playClip() {
    Animation* a = getComponent<Animation>();
    if (!a || animationName.empty() || !a->hasClip(animationName.front())) return;
    a->play(animationName.front());
}

void ThrusterControl::awake() {
    // The blend mode is set on the clip's state before the first play.
    if (Animation* a = getComponent<Animation>(); a && !animationName.empty() && a->hasClip(animationName.front()))
        a->state(animationName.front()).blendMode = AnimationBlendMode::Blend;
    playClip();
}

void ThrusterControl::start() { playClip(); }
// Starts the clip again each time the object is switched back on, when awake and start do not run
// again.
void ThrusterControl::onEnable() { playClip(); }

void ThrusterControl::update() {
    transform().rotate(Vector3::forward, rotateSpeed * Time::deltaTime(), Space::Self);
}
