// Enemy waves of the running level: which enemies are still to be defeated, and which to
// spawn next.
#pragma once

#include <vector>

class AILevelData {
public:
    // Prepares the waves of LeveLControl's level: groups 0 and 1 are listed at once.
    static void init();
    // The same level again for a replay, without reading the layout.
    static void reset();
    // Reports the enemy with that level id as gone; true when a new wave is in m_appearGroup.
    // A group-0 enemy, or an enemy already reported, returns false and releases nothing.
    static bool OnSeaAI(int levelAiID);

    static inline int m_aiCount = 0;
    static inline std::vector<int> m_levelAiID;
    static inline std::vector<int> m_aiSelfGroup;
    static inline std::vector<int> m_aiWaitSeaGroup;
    static inline std::vector<int> m_isSea;
    // Level ids of the enemies to spawn now, in layout order; one list for the process.
    static inline std::vector<int> m_appearGroup;
};
