/*
 * Takes the lower of two device probes as the effect quality, both for the shared level set by
 * init and for a cached value.
 */
#include "foundation/state/GlobalData.h"

void GlobalData::init() {
    qualityLevel = QualityManager::GetMemoryQuality();
    Quality g = QualityManager::GetGMemoryQuality();
    if (g < qualityLevel) qualityLevel = g;
}

Quality QualityManager::DetectQuality() {
    Quality m = GetMemoryQuality();
    Quality g = GetGMemoryQuality();
    return g < m ? g : m;
}

Quality QualityManager::CurrentQuality() {
    static const Quality detected = DetectQuality();
    return detected;
}
