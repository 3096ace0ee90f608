#include "enemies/NPCDefense.h"

#include "battle_kit/BattleStats.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "base/Log.h"
#include "core/Registry.h"

using namespace hv;

HV_REGISTER_COMPONENT(NPCDefense);
HV_REGISTER_COMPONENT(DetectVisibleDefense);

void NPCDefense::fields(Fields& f) {
    f("body", body);
    f("leg", leg);
    f("center", center);
    f("damagePoint", damagePoint);
    f("cameraPosition", cameraPosition);
}

void NPCDefense::init() {
    transform().setPosition(originPosition);
    transform().setEulerAngles(originEulerAngles);
    m_aiDefense = AIData::getAIData(m_aiID);
    if (const AIStruct* row = m_aiDefense.get()) {
        maxBloodNum = static_cast<float>(row->bloodNum);
        maxShieldNum = static_cast<float>(row->shieldNum);
    } else {
        logMissingOnce(str("building row ", m_aiID), str("defended building: AI id ", m_aiID, " is not in GameData/AIData"));
    }
    currentBloodNum = maxBloodNum;
    currentShieldNum = maxShieldNum;
}

void NPCDefense::setAddNPCDefenseBlood(float percent) {
    maxBloodNum *= 1.0f + percent * 0.01f;
    currentBloodNum = maxBloodNum;
}

void DetectVisibleDefense::onBecameVisible() {
    if (NPCDefense* d = npcCtrl.get(); d && !d->hasDeath) d->isVisible = true;
}

void DetectVisibleDefense::onBecameInvisible() {
    if (NPCDefense* d = npcCtrl.get()) d->isVisible = false;
}

void DetectVisibleDefense::fields(Fields& f) { f("npcCtrl", npcCtrl); }
