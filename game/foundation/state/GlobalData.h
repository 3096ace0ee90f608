// The effect-quality level and the fixed global constants, and the device probes behind them.
#pragma once

#include "foundation/data/GameTypes.h"

class GlobalData {
public:
    static constexpr int STANDARD_SCREEN_WIDTH = 800;
    static constexpr int STANDARD_SCREEN_HEIGHT = 480;
    static constexpr int playerMaxLevel = 10;
    static constexpr float WeaponSameTypeDamageRatio = 1.0f;
    static constexpr float WeaponDiffTypeDamageRatio = 0.8f;

    static inline Quality qualityLevel = Quality::High;

    // qualityLevel = the lower of the two device probes.
    static void init();
};

class QualityManager {
public:
    static Quality GetMemoryQuality() { return Quality::High; }
    static Quality GetGMemoryQuality() { return Quality::High; }
    // Detected once, on first use.
    static Quality CurrentQuality();

private:
    static Quality DetectQuality();
};
