/*
 * Collects readable lines about null or empty scene references and changes nothing in the scene.
 * The mode selects the checks, and problems are gathered, not stopped at the first, so that one
 * run lists them together.
 */
#include "enemies/arena/ArenaCheck.h"

#include "core/GameObject.h"
#include "base/Log.h"
#include "core/Scene.h"
#include "foundation/scene/SenceControl.h"

using namespace hv;

namespace ArenaCheck {

std::vector<std::string> missingAnchors(LevelMode mode) {
    std::vector<std::string> out;
    if (mode != LevelMode::Boss && mode != LevelMode::Snipe) return out;
    const std::string& scene = SceneManager::activeSceneName();
    auto missing = [&](const std::string& what) { out.push_back(str(scene, ": ", what)); };
    SenceControl* sc = SenceControl::Instance();
    if (!sc) {
        // The remaining checks read through this pointer, so its absence is the single line
        // reported.
        missing("no SenceControl");
        return out;
    }
    if (mode == LevelMode::Boss) {
        if (sc->bossShipPoints.empty()) missing("SenceControl.bossShipPoints is empty");
        // An empty list skips this loop and is reported by the line above alone.
        for (size_t i = 0; i < sc->bossShipPoints.size(); ++i)
            if (!sc->bossShipPoints[i].get()) missing(str("SenceControl.bossShipPoints[", i, "] is missing"));
        return out;
    }
    if (sc->snipePathPoints.empty()) missing("SenceControl.snipePathPoints is empty");
    for (size_t i = 0; i < sc->snipePathPoints.size(); ++i) {
        const SnipePathInfo* path = sc->snipePathPoints[i].get();
        if (!path) {
            missing(str("SenceControl.snipePathPoints[", i, "] is missing"));
            // A null path has no point list to look into, but the paths after it are still
            // checked.
            continue;
        }
        if (path->objList.empty()) missing(str("SenceControl.snipePathPoints[", i, "] has no points"));
        for (size_t k = 0; k < path->objList.size(); ++k)
            if (!path->objList[k].get()) missing(str("SenceControl.snipePathPoints[", i, "].objList[", k, "] is missing"));
    }
    // Paths and volumes are matched by count: three paths with two volumes give one line,
    // whichever volume is absent.
    if (sc->triggerPoints.size() != sc->snipePathPoints.size())
        missing(str("SenceControl.triggerPoints holds ", sc->triggerPoints.size(), " volumes for ",
                    sc->snipePathPoints.size(), " snipe paths"));
    for (size_t i = 0; i < sc->triggerPoints.size(); ++i)
        if (!sc->triggerPoints[i].get()) missing(str("SenceControl.triggerPoints[", i, "] is missing"));
    if (!sc->cameraPosition.get()) missing("SenceControl.cameraPosition is missing");
    return out;
}

}  // namespace ArenaCheck
