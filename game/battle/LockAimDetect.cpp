/*
 * Spreads target scoring over frames and publishes the winner for other code to read through a
 * hook. Candidates sit in three parallel lists sharing one index, with len as their count, so they
 * must be refilled together. Each update either scores the candidate at index or, once index
 * reaches len, picks from the scores gathered so far.
 */
#include "battle/LockAimDetect.h"

#include <algorithm>
#include <cmath>

#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/PlayerRobotState.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"

using namespace hv;

HV_REGISTER_COMPONENT(LockAimDetect);

namespace {
// The lambda looks the service up on every call, so the hook can be installed during static
// initialisation, before an instance exists.
const bool registered = [] {
    BattleKitHooks::currentLockedAI = []() -> NPCControl* {
        LockAimDetect* l = LockAimDetect::Instance();
        return l ? l->currentLockedAI.get() : nullptr;
    };
    return true;
}();
}  // namespace

void LockAimDetect::fields(Fields& f) {
    f("maxLockedAngle", maxLockedAngle);
    f("maxLockDistance", maxLockDistance);
    f("errorAngle", errorAngle);
}

void LockAimDetect::init() {
    PlayerRobotState* robot = PlayerRobotState::instance();
    playerGunTransform = robot ? robot->centerEmitter.get() : nullptr;
    npcControl.clear();
    aiTransform.clear();
    angles.clear();
    scratch_.clear();
    // With no hook set the lists stay empty and len is 0, so the next examine() clears the lock.
    if (BattleKitHooks::lockCandidates) BattleKitHooks::lockCandidates(scratch_);
    for (NPCControl* c : scratch_) {
        if (!c) continue;
        // Every score starts at 0, not excluded: a choice that comes before the pass has examined
        // the candidates takes the first visible one.
        angles.push_back(0.0f);
        aiTransform.emplace_back(&c->transform());
        npcControl.emplace_back(c);
    }
    len = static_cast<int>(npcControl.size());
}

void LockAimDetect::reset() {
    std::vector<NPCControl*> enemies;
    HookSlots::call(BattleKitHooks::enemiesInPlay, enemies);
    scratch_.clear();
    HookSlots::call(BattleKitHooks::lockCandidates, scratch_);  // the enemies, then boss and snipe
    npcControl.clear();
    aiTransform.clear();
    angles.clear();
    // With len 2, four enemies and six candidates, entries 0, 1, 4 and 5 stay.
    const size_t keep = std::min(static_cast<size_t>(std::max(len, 0)), enemies.size());
    for (size_t i = 0; i < scratch_.size(); ++i) {
        if (i >= keep && i < enemies.size()) continue;
        NPCControl* c = scratch_[i];
        angles.push_back(0.0f);
        aiTransform.emplace_back(&c->transform());
        npcControl.emplace_back(c);
    }
    // The count follows the lists, so the examination never reads past them.
    len = static_cast<int>(npcControl.size());
}

void LockAimDetect::examine() {
    // Choosing takes a frame of its own: three candidates are scored in three updates and the
    // fourth picks.
    if (index >= len) {
        index = 0;
        tempID = getMinAngleIndex();
        currentLockedAI = tempID >= 0 ? npcControl[static_cast<size_t>(tempID)].get() : nullptr;
        return;
    }
    // The last choice left its winner's angle here; kept, it would shut out larger angles next
    // time.
    if (minAngle < kExcluded) minAngle = kExcluded;
    size_t i = static_cast<size_t>(index);
    NPCControl* c = npcControl[i].get();
    PlayerRobotState* robot = PlayerRobotState::instance();
    Transform* head = robot ? robot->head.get() : nullptr;
    Transform* gun = playerGunTransform.get();
    if (c && !c->hasDeath && c->isVisible && head) {
        Vector3 at = c->transform().position();
        // Levelled to the gun's height, so a height difference between gun and candidate does not
        // affect the angle.
        Vector3 aimPoint{at.x, gun ? gun->position().y : at.y, at.z};
        Vector3 line = aimPoint - head->position();
        float score = line.sqrMagnitude() > 1e-10f ? Vector3::Angle(head->forward(), line) : 0.0f;
        if (score > maxLockedAngle) score = kExcluded;
        if (Vector3::Distance(robot->transform().position(), at) > maxLockDistance) score = kExcluded;
        angles[i] = score;
    }
    ++index;
}

int LockAimDetect::getMinAngleIndex() {
    currentLockedIndex = -1;
    for (int i = 0; i < len; ++i) {
        size_t k = static_cast<size_t>(i);
        NPCControl* c = npcControl[k].get();
        if (!c || !c->isVisible) {
            angles[k] = kExcluded;
            continue;
        }
        if (angles[k] < minAngle) {
            // An earlier candidate holds unless beaten by more than errorAngle: with 5, scores 12,
            // 8, 5 pass over 8 and choose 5.
            if (currentLockedIndex >= 0 && std::fabs(minAngle - angles[k]) <= errorAngle) continue;
            minAngle = angles[k];
            currentLockedIndex = i;
        }
    }
    return currentLockedIndex;
}

Vector2 LockAimDetect::getLockedAiScreenPos() {
    NPCControl* c = currentLockedAI.get();
    return c ? c->getThisAiScreenPos() : Vector2::zero;
}

Vector2 LockAimDetect::getLockedAiWidthAndHeight() {
    NPCControl* c = currentLockedAI.get();
    return c ? c->getThisAiWidthAndHeight() : Vector2::zero;
}
