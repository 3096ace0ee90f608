#include "enemies/BossControl.h"

#include "battle_kit/BattleStats.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "base/Log.h"
#include "core/Registry.h"

using namespace hv;

HV_REGISTER_COMPONENT(BossControl);

void BossControl::fields(Fields& f) {
    NPCControl::fields(f);
    f("center", center);
}

void BossControl::init() {
    hasDeath = false;
    transform().setPosition(originPosition);
    transform().setEulerAngles(originEulerAngles);
    originHeight = originPosition.y;
    m_aiBoss = AIData::getAIData(m_aiID);
    if (const AIStruct* row = m_aiBoss.get()) {
        walkSpeed = static_cast<float>(row->walkSpeed);
        maxBloodNum = static_cast<float>(row->bloodNum);
        maxShieldNum = static_cast<float>(row->shieldNum);
        bloodBase = static_cast<float>(row->bloodBase);
        shieldBackSpeed = static_cast<float>(row->shieldBackSpeed);
    } else {
        logMissingOnce(str("boss row ", m_aiID), str("boss: AI id ", m_aiID, " is not in GameData/AIData"));
    }
    currentBloodNum = maxBloodNum;
    currentShieldNum = maxShieldNum;
}

Vector2 BossControl::getThisAiScreenPos() {
    Transform* c = center.get();
    return foldedViewportPoint(c ? c->position() : transform().position());
}
