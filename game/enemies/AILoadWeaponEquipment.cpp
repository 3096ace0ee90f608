/*
 * Turns the three weapon ids of an enemy into mounts that can fire. init() looks each id up in the
 * weapon tables, hangs a model on the mount points of a walking robot, then builds the emitters.
 * The ids have to be set after awake(), which zeroes them, and before init(). The emitter step
 * leans on the model step, because a walking robot gets no emitter where no model was hung.
 */
#include "enemies/AILoadWeaponEquipment.h"

#include "battle_kit/BattleTypes.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "base/Log.h"
#include "core/Registry.h"
#include "foundation/data/DesignTables.h"
#include "foundation/scene/NewGameObject.h"

using namespace hv;

HV_REGISTER_COMPONENT(AILoadWeaponEquipment);

void AILoadWeaponEquipment::fields(Fields& f) {
    f("leftPosition", leftPosition);
    f("topPosition", topPosition);
    f("rightPosition", rightPosition);
}

void AILoadWeaponEquipment::init() {
    struct Mount {
        EmitterPosition position;
        int id;
        Ref<Transform>* point;
        Ref<GameObject>* model;
        std::shared_ptr<WeaponStruct>* row;
        WeaponEmitterType* kind;
        int* shapeClass;
        Ref<WeaponEmitter>* emitter;
    };
    // The rows point at the members, so the loops below write straight into them. Their order,
    // left, top, right, is also the order in which weaponEmitters is filled.
    Mount mounts[] = {
        {EmitterPosition::Left, leftWeaponID, &leftPosition, &leftWeaponEquipment, &leftWeapon, &leftWeaponEquipmentType,
         &leftWeaponEquipmentID, &leftWeaponEmitter},
        {EmitterPosition::Top, topWeaponID, &topPosition, &topWeaponEquipment, &topWeapon, &topWeaponEquipmentType,
         &topWeaponEquipmentID, &topWeaponEmitter},
        {EmitterPosition::Right, rightWeaponID, &rightPosition, &rightWeaponEquipment, &rightWeapon, &rightWeaponEquipmentType,
         &rightWeaponEquipmentID, &rightWeaponEmitter},
    };
    for (Mount& m : mounts) {
        *m.kind = WeaponEmitter::kindOf(WeaponData::getWeaponType(m.id));
        *m.row = WeaponData::getWeaponData(m.id);
        *m.shapeClass = WeaponEmitter::equipmentIDOf(m.id);
    }
    NewGameObject* factory = NewGameObject::Instance();
    // The lookup above has already filled rows, kinds and shapes by now; without a factory no
    // model is hung and weaponEmitters stays as it was.
    if (!factory) {
        Log::errorOnce("factory", "AI weapons: no object-template factory (NewGameObject)");
        return;
    }
    bool flying = m_aiNature == AINature::flyNPC;
    if (!flying) {
        for (Mount& m : mounts) {
            const WeaponStruct* row = m.row->get();
            Transform* point = m.point->get();
            // A mount with no table row or no mount point stays bare, and the emitter loop then
            // skips it on a walking robot.
            if (!row || !point) continue;
            GameObject* model = nullptr;
            switch (*m.kind) {
                case WeaponEmitterType::GunEmitter: model = factory->createWeaponEquipmentGun(row->weaponModelID); break;
                case WeaponEmitterType::LaserEmitter: model = factory->createWeaponEquipmentLaser(row->weaponModelID); break;
                case WeaponEmitterType::MissileEmitter: model = factory->createWeaponEquipmentMissile(row->weaponModelID); break;
                default: break;
            }
            if (!model) continue;
            model->transform().setParent(point, false);
            if (int layer = BattleLayers::aiRobot(); layer >= 0) model->setLayer(layer);
            model->transform().setLocalPosition(Vector3::zero);
            model->transform().setEulerAngles({0.0f, 0.0f, WeaponEmitter::mountRoll(m.position, *m.kind, *m.shapeClass)});
            *m.model = model;
        }
    }

    weaponEmitters.clear();
    leftWeaponEmitter = topWeaponEmitter = rightWeaponEmitter = nullptr;
    for (Mount& m : mounts) {
        Transform* point = m.point->get();
        // Flying units carry no models, so the model test applies to walking robots alone. An id
        // below 1 is an empty mount: the 0 left by awake() builds nothing.
        if (!point || (!flying && !m.model->get()) || m.id < 1) continue;
        // The parent is set first, so that offset and scale count from the mount point. Returns
        // null when the template lacks its emitter component, and then nothing joins
        // weaponEmitters.
        auto hang = [&](GameObject* go, Vector3 local) -> WeaponEmitter* {
            go->transform().setParent(point, false);
            go->transform().setLocalPosition(local);
            go->transform().setLocalScale(Vector3::one);
            WeaponEmitter* e = go->getComponent<WeaponEmitter>();
            if (!e) {
                // The enemies fire through the player's emitter templates; one without its
                // emitter component would leave every enemy mount of that kind silent.
                const char* kind = *m.kind == WeaponEmitterType::LaserEmitter     ? "laser"
                                   : *m.kind == WeaponEmitterType::MissileEmitter ? "missile launcher"
                                                                                  : "gun";
                Log::errorOnce(str("silent AI mount ", static_cast<int>(*m.kind)),
                               str("AI weapons: the ", kind, " emitter template (", go->name(),
                                   ") has no weapon emitter component; enemy ", kind, " mounts do not fire"));
                return nullptr;
            }
            e->weaponID = m.id;
            weaponEmitters.emplace_back(e);
            return e;
        };
        switch (*m.kind) {
            case WeaponEmitterType::MissileEmitter:
                if (GameObject* go = factory->createWeaponEmitterMissile()) *m.emitter = hang(go, {0, 0, 6});
                break;
            case WeaponEmitterType::LaserEmitter:
                if (GameObject* go = factory->createWeaponEmitterLaser()) *m.emitter = hang(go, {0, 0, 5});
                break;
            case WeaponEmitterType::GunEmitter: {
                const WeaponStruct* row = m.row->get();
                // A flying unit can get here without a table row, since just the model loop
                // insists on one; it then takes template 1.
                const int templ = row && WeaponData::firesShells(row->weaponModelID) ? 2 : 1;
                int c = *m.shapeClass;
                if (c == 3 || c == 4) {
                    // Shapes 3 and 4 get two emitters, 2 units apart. Shape 3 on top sets them
                    // side by side at x -1 and 1; shape 3 on the left, or shape 4 on any mount,
                    // stacks them at y -1 and 1. Both join weaponEmitters, but the mount's own
                    // field keeps one, the last hung, so code that must reach both has to use the
                    // list.
                    bool sideBySide = m.position == EmitterPosition::Top && c == 3;
                    WeaponEmitter* last = nullptr;
                    for (Vector3 local : {sideBySide ? Vector3(-1, 0, 4.5f) : Vector3(0, -1, 4.5f),
                                          sideBySide ? Vector3(1, 0, 4.5f) : Vector3(0, 1, 4.5f)})
                        if (GameObject* go = factory->createWeaponEmitterGun(templ)) last = hang(go, local);
                    *m.emitter = last;
                } else if (GameObject* go = factory->createWeaponEmitterGun(templ)) {
                    *m.emitter = hang(go, {0, 0, 4.5f});
                }
                break;
            }
            default: break;
        }
    }
}
