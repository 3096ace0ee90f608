// Battle-scene anchors: the boss's route points, the snipe target's paths and trigger points,
// and the camera pose of the snipe intro. SnipePathInfo describes one snipe path.
#pragma once

#include <string>
#include <vector>

#include "core/Behaviour.h"
#include "foundation/state/Singleton.h"
#include "math/Math.h"

class SnipePathInfo : public hv::Behaviour {
public:
    std::vector<hv::Ref<hv::GameObject>> objList;
    std::string pathName = "New Path";
    int pathPointCount = 0;
    std::vector<hv::Vector3> pointPosition;

    // Editor actions.
    void AddPathPoint();
    void ReducePathPoint();
    void setPath();

    void fields(hv::Fields& f) override;
};

class SenceControl : public hv::Behaviour {
public:
    static SenceControl* Instance() { return instance_.get(); }

    std::vector<hv::Ref<hv::GameObject>> bossShipPoints;
    std::vector<hv::Ref<SnipePathInfo>> snipePathPoints;
    std::vector<hv::Ref<hv::GameObject>> triggerPoints;
    hv::Ref<hv::Transform> lightDirection;
    hv::Ref<hv::Transform> cameraPosition;
    hv::Ref<hv::GameObject> worstHideObject;
    std::vector<hv::Ref<hv::GameObject>> currentSnipePathPoints;

    void Destroy();
    // Chooses path snipePathID (clamped to 1..path count) and activates only its trigger point.
    void setCurrentSnipePath(int snipePathID);
    void HideWorstHideObject();

    void awake() override;
    void onDestroy() override;
    void fields(hv::Fields& f) override;

private:
    static inline InstanceSlot<SenceControl> instance_;
};

// Opens the loading screen before its first frame.
class SenceLoadControl : public hv::Behaviour {
public:
    void start() override;
};

// Installs the scene's light probes and lightmap before its first frame.
class LightProbesSettings : public hv::Behaviour {
public:
    std::string lightProbes;  // a light-probe set, by name
    std::string lightmap;     // a texture, by name

    // What is installed now (the engine draws no baked lighting; these are kept for readers).
    static inline std::string installedLightProbes;
    static inline std::vector<std::string> installedLightmaps;

    void start() override;
    void fields(hv::Fields& f) override;
};
