/*
 * Tracks which enemies of a level are still undefeated and releases the next wave when a whole
 * group is gone. init copies the layout into parallel lists sharing one index, reset marks every
 * enemy as outstanding and lists the opening wave, and OnSeaAI then replaces that list wave by
 * wave.
 */
#include "foundation/data/AILevelData.h"

#include "foundation/data/LevelData.h"

void AILevelData::init() {
    const auto& level = LeveLControl::m_level;
    if (level) {
        m_aiCount = level->aiCount;
        m_levelAiID = level->levelAiID;
        m_aiSelfGroup = level->selfGroup;
        m_aiWaitSeaGroup = level->waitSeaGroup;
    } else {
        // With no level loaded the lists are emptied, so nothing of an earlier level remains.
        m_aiCount = 0;
        m_levelAiID.clear();
        m_aiSelfGroup.clear();
        m_aiWaitSeaGroup.clear();
    }
    m_isSea.assign(m_levelAiID.size(), 0);
    reset();
}

void AILevelData::reset() {
    m_appearGroup.clear();
    m_isSea.assign(m_levelAiID.size(), 0);
    for (size_t k = 0; k < m_levelAiID.size(); ++k) {
        // 1 means still to be defeated, 0 already reported.
        m_isSea[k] = 1;
        if (m_aiSelfGroup[k] == 0 || m_aiSelfGroup[k] == 1) m_appearGroup.push_back(m_levelAiID[k]);
    }
}

bool AILevelData::OnSeaAI(int levelAiID) {
    int group = -1;
    for (size_t k = 0; k < m_levelAiID.size(); ++k) {
        if (m_levelAiID[k] != levelAiID) continue;
        if (m_isSea[k] == 0) return false;  // already reported
        m_isSea[k] = 0;
        group = m_aiSelfGroup[k];
        if (group == 0) return false;
        break;
    }
    // With ids 4 and 5 in group 1, reporting 4 stops here because 5 is still outstanding;
    // reporting 5 gets past and lists the enemies waiting for group 1.
    for (size_t j = 0; j < m_levelAiID.size(); ++j)
        if (m_aiSelfGroup[j] == group && m_isSea[j] == 1) return false;
    m_appearGroup.clear();
    for (size_t j = 0; j < m_levelAiID.size(); ++j) {
        // Only enemies of group 1 or more wait for a group; a group-0 enemy's field holds its
        // trigger kind and it is never released by a wave.
        if (m_aiSelfGroup[j] >= 1 && m_aiWaitSeaGroup[j] == group) m_appearGroup.push_back(m_levelAiID[j]);
    }
    return true;
}
