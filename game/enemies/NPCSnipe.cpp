#include "enemies/NPCSnipe.h"

#include "battle_kit/BattleStats.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "base/Log.h"
#include "core/Registry.h"

using namespace hv;

HV_REGISTER_COMPONENT(NPCSnipe);

void NPCSnipe::fields(Fields& f) {
    NPCControl::fields(f);
    f("center", center);
    f("damagePoint", damagePoint);
    f("cameraPosition", cameraPosition);
}

void NPCSnipe::awake() {
    isVisible = false;
    npcDamagePoint = damagePoint;
}

void NPCSnipe::init() {
    hasDeath = false;
    originPosition.y = 10.0f;
    transform().setPosition(originPosition);
    transform().setEulerAngles(originEulerAngles);
    m_aiSnipe = AIData::getAIData(m_aiID);
    if (const AIStruct* row = m_aiSnipe.get()) {
        maxBloodNum = static_cast<float>(row->bloodNum);
        maxShieldNum = static_cast<float>(row->shieldNum);
    } else {
        logMissingOnce(str("snipe row ", m_aiID), str("snipe target: AI id ", m_aiID, " is not in GameData/AIData"));
    }
    currentBloodNum = maxBloodNum;
    currentShieldNum = maxShieldNum;
}

Vector2 NPCSnipe::getThisAiScreenPos() {
    Transform* c = center.get();
    return foldedViewportPoint(c ? c->position() : transform().position());
}
