// Small behaviours that effect templates and scene objects carry: texture flow and sprite-sheet
// animation, facing the camera, bobbing, scale jitter, the interface root on tall screens and
// hiding at start.
#pragma once

#include <vector>

#include "core/Behaviour.h"
#include "math/Math.h"
#include "render/Camera.h"
#include "render/Material.h"

// Scrolls its renderer's texture.
class LavaFlowControlUV : public hv::Behaviour {
public:
    float flowSpeedX = 0.0f, flowSpeedY = 0.0f;
    hv::Vector2 offset;
    float offsetX = 0.0f, offsetY = 0.0f;
    hv::MaterialPtr material;

    void awake() override;
    void update() override;
    void fields(hv::Fields& f) override;
};

// Steps through the cells of a sprite sheet every 10th frame.
class OffsetControlUV : public hv::Behaviour {
public:
    int widthCountX = 1, lengthCountY = 1;
    float intervalWidth = 1.0f, intervalLength = 1.0f;
    std::vector<hv::Vector2> offsetList;
    int index = 0;
    hv::MaterialPtr material;

    void start() override;
    void update() override;
    void fields(hv::Fields& f) override;
};

class LookAtCamera : public hv::Behaviour {
public:
    void update() override;
};

// Turns about the vertical axis toward the camera.
class FaceAtCamera : public hv::Behaviour {
public:
    hv::Ref<hv::Camera> cameraToLookAt;
    void start() override;
    void update() override;
};

// Bobs up and down by a fixed step per frame.
class FloatingControl : public hv::Behaviour {
public:
    float radian = 0.0f, perRadian = 0.06f, radius = 1.5f;
    hv::Vector3 oldPos;

    void start() override;
    void update() override;
    void fields(hv::Fields& f) override;
};

// Jitters its scale a little below its base scale every frame.
class ScaleChange : public hv::Behaviour {
public:
    float scaleRandom = 0.0f;
    hv::Vector3 scale;
    float randomData = 0.1f;

    // The base scale is taken when the object is created, so the first enable uses it too.
    void awake() override;
    void onEnable() override;
    void update() override;
    void fields(hv::Fields& f) override;

private:
    void apply();
};

// Invisible until Play, then a jittering scale for timeAile seconds.
class ScaleChangeLarge : public hv::Behaviour {
public:
    hv::Vector3 originScale;
    int randomData = 2;
    float randomScale = 0.0f;
    float t = 0.0f;
    float timeAile = 0.15f;

    void Play() { t = 0.0f; }
    void awake() override;
    void onEnable() override;
    void update() override;
    void fields(hv::Fields& f) override;
};

class AndroidHide : public hv::Behaviour {
public:
    void start() override;
    void update() override {}
};
