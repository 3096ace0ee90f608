/*
 * Builds and edits the marker chains that form snipe paths, and holds the battle scene's anchors
 * behind one instance slot. SnipePathInfo keeps its markers in objList, and a marker added after
 * another carries a line back to it. SenceControl picks a path by a number counted from 1, copies
 * its markers into currentSnipePathPoints and switches the trigger points to match. Two small
 * components act once at start: one calls the createLoading hook, the other records light data in
 * static fields.
 */
#include "foundation/scene/SenceControl.h"

#include "base/Log.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "foundation/scene/MarkerShapes.h"
#include "foundation/state/FoundationHooks.h"
#include "render/LineRenderer.h"

using namespace hv;

HV_REGISTER_COMPONENT(SnipePathInfo);
HV_REGISTER_COMPONENT(SenceControl);
HV_REGISTER_COMPONENT(SenceLoadControl);
HV_REGISTER_COMPONENT(LightProbesSettings);

// ---- SnipePathInfo

void SnipePathInfo::fields(Fields& f) {
    f("objList", objList);
    f("pathName", pathName);
    f("pathPointCount", pathPointCount);
    f("pointPosition", pointPosition);
}

// Puts the first marker at the origin and later ones 20 units along x from the previous one, so
// three calls on an empty path give x = 0, 20 and 40 if no marker is moved in between.
void SnipePathInfo::AddPathPoint() {
    ++pathPointCount;
    int number = static_cast<int>(objList.size()) + 1;
    GameObject* marker = MarkerShapes::createEmpty(str("point_", number), &transform());
    GameObject* previous = objList.empty() ? nullptr : objList.back().get();
    if (!previous) {
        marker->transform().setPosition(Vector3::zero);
    } else {
        marker->transform().setPosition(previous->transform().position() + Vector3(20, 0, 0));
        auto* line = marker->addComponent<LineRenderer>();
        line->setPositionCount(2);
        line->setPosition(0, marker->transform().position());
        line->setPosition(1, previous->transform().position());
    }
    objList.push_back(marker);
    pointPosition.push_back(marker->transform().position());
}

void SnipePathInfo::ReducePathPoint() {
    if (objList.empty()) return;
    --pathPointCount;
    if (GameObject* last = objList.back().get()) destroyImmediate(last);
    objList.pop_back();
    if (!pointPosition.empty()) pointPosition.pop_back();
}

// Redraws the lines after markers have been moved. The loop begins at 1 because the first marker
// has no line.
void SnipePathInfo::setPath() {
    if (objList.size() < 2) return;
    for (size_t i = 1; i < objList.size(); ++i) {
        GameObject* point = objList[i].get();
        GameObject* previous = objList[i - 1].get();
        if (!point || !previous) continue;
        auto* line = point->getComponent<LineRenderer>();
        if (!line) continue;
        line->setPositionCount(2);
        line->setPosition(0, point->transform().position());
        line->setPosition(1, previous->transform().position());
    }
}

// ---- SenceControl

void SenceControl::fields(Fields& f) {
    f("bossShipPoints", bossShipPoints);
    f("snipePathPoints", snipePathPoints);
    f("triggerPoints", triggerPoints);
    f("lightDirection", lightDirection);
    f("cameraPosition", cameraPosition);
    f("worstHideObject", worstHideObject);
}

void SenceControl::awake() {
    instance_.claim(this);
}

void SenceControl::onDestroy() { instance_.release(this); }

void SenceControl::Destroy() { instance_.clear(); }

void SenceControl::setCurrentSnipePath(int snipePathID) {
    int count = static_cast<int>(snipePathPoints.size());
    if (count == 0) return;
    // With 3 paths, ID 0 selects path 1 and ID 5 selects path 3.
    int a = Mathf::Clamp(snipePathID, 1, count);
    // Cleared first so that an entry without a path leaves an empty list, not the previous path's
    // markers.
    currentSnipePathPoints.clear();
    if (SnipePathInfo* path = snipePathPoints[static_cast<size_t>(a - 1)].get())
        currentSnipePathPoints = path->objList;
    for (size_t i = 0; i < triggerPoints.size(); ++i)
        if (GameObject* t = triggerPoints[i].get()) t->setActive(static_cast<int>(i) + 1 == a);
}

void SenceControl::HideWorstHideObject() {
    if (GameObject* g = worstHideObject.get()) g->setActive(false);
}

// ---- SenceLoadControl, LightProbesSettings

void SenceLoadControl::start() {
    FoundationHooks::call(FoundationHooks::createLoading);
}

void LightProbesSettings::fields(Fields& f) {
    f("lightProbes", lightProbes);
    f("lightmap", lightmap);
}

void LightProbesSettings::start() {
    // An empty name keeps what was installed before, since the installed values are static and
    // outlive this component.
    if (!lightProbes.empty()) installedLightProbes = lightProbes;
    if (!lightmap.empty()) installedLightmaps = {lightmap};
}
