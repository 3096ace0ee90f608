/*
 * Animates materials and transforms with small independent components. The texture effects fetch
 * their material once and write its offset in update; the motion and scale effects store a base
 * value first and compute each frame from it, so errors do not build up. Some advance by elapsed
 * time and others by frame count, which makes the latter depend on the frame rate.
 */
#include "foundation/scene/VisualEffects.h"

#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "foundation/state/GlobalData.h"
#include "math/Random.h"
#include "render/Renderer.h"

using namespace hv;

HV_REGISTER_COMPONENT(LavaFlowControlUV);
HV_REGISTER_COMPONENT(OffsetControlUV);
HV_REGISTER_COMPONENT(LookAtCamera);
HV_REGISTER_COMPONENT(FaceAtCamera);
HV_REGISTER_COMPONENT(FloatingControl);
HV_REGISTER_COMPONENT(ScaleChange);
HV_REGISTER_COMPONENT(ScaleChangeLarge);
HV_REGISTER_COMPONENT(AndroidHide);

namespace {
// Returns nullptr when the object has no renderer, so users test the material before writing to
// it.
MaterialPtr ownMaterial(const Component& c) {
    Renderer* r = c.getComponent<Renderer>();
    return r ? r->material() : nullptr;
}
}  // namespace

// ---- LavaFlowControlUV

void LavaFlowControlUV::fields(Fields& f) {
    f("flowSpeedX", flowSpeedX);
    f("flowSpeedY", flowSpeedY);
}

void LavaFlowControlUV::awake() {
    material = ownMaterial(*this);
    if (GlobalData::qualityLevel == Quality::Worst) setEnabled(false);
}

void LavaFlowControlUV::update() {
    offsetX += flowSpeedX * Time::deltaTime();
    offsetY += flowSpeedY * Time::deltaTime();
    offset = Vector2(offsetX * 0.01f, offsetY * 0.01f);
    // The accumulators are a hundred times the texture offset. Just past 99 the offset is about
    // 0.99, so on a repeating texture the restart at 0 is a jump of only about a hundredth.
    if (offsetX > 99.0f || offsetX < -99.0f) offsetX = 0.0f;
    if (offsetY > 99.0f || offsetY < -99.0f) offsetY = 0.0f;
    if (material) material->setTextureOffset("_MainTex", offset);
}

// ---- OffsetControlUV

void OffsetControlUV::fields(Fields& f) {
    f("widthCountX", widthCountX);
    f("lengthCountY", lengthCountY);
}

// Counts below 1 are treated as 1. A sheet of 4 columns and 2 rows has cells of 0.25 by 0.5, with
// offsets running row by row from (0.25, 0.5) to (1, 1).
void OffsetControlUV::start() {
    int columns = widthCountX > 0 ? widthCountX : 1;
    int rows = lengthCountY > 0 ? lengthCountY : 1;
    intervalWidth = 1.0f / static_cast<float>(columns);
    intervalLength = 1.0f / static_cast<float>(rows);
    material = ownMaterial(*this);
    if (material) material->setTextureScale("_MainTex", Vector2(intervalWidth, intervalLength));
    offsetList.clear();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            offsetList.emplace_back(static_cast<float>(c + 1) * intervalWidth, static_cast<float>(r + 1) * intervalLength);
}

void OffsetControlUV::update() {
    if (Time::frameCount() % 10 != 0 || offsetList.empty()) return;
    if (index >= static_cast<int>(offsetList.size())) index = 0;
    if (material) material->setTextureOffset("_MainTex", offsetList[static_cast<size_t>(index)]);
    ++index;
}

// ---- camera facing

void LookAtCamera::update() {
    if (Camera* cam = Camera::main()) transform().lookAt(cam->transform().position());
}

void FaceAtCamera::start() { cameraToLookAt = Camera::main(); }

void FaceAtCamera::update() {
    Camera* cam = cameraToLookAt.get();
    if (!cam) return;
    Vector3 c = cam->transform().position();
    // Using its own height for the target keeps the object upright.
    transform().lookAt(Vector3(c.x, transform().position().y, c.z));
}

// ---- FloatingControl

void FloatingControl::fields(Fields& f) {
    f("perRadian", perRadian);
    f("radius", radius);
}

void FloatingControl::start() { oldPos = transform().localPosition(); }

void FloatingControl::update() {
    // The step is per frame: at 0.06 a full bob takes about 105 frames.
    radian += perRadian;
    transform().setLocalPosition(oldPos + Vector3(0, Mathf::Cos(radian) * radius, 0));
}

// ---- ScaleChange

void ScaleChange::fields(Fields& f) { f("randomData", randomData); }

void ScaleChange::awake() { scale = transform().localScale(); }

void ScaleChange::apply() {
    // One value serves all three axes, so proportions hold for a uniform base; base 1 with 0.1
    // stays between about 0.9 and 1.1.
    scaleRandom = Random::range(-randomData, randomData);
    transform().setLocalScale(scale - Vector3(scaleRandom, scaleRandom, scaleRandom));
}

void ScaleChange::onEnable() { apply(); }
void ScaleChange::update() { apply(); }

// ---- ScaleChangeLarge

void ScaleChangeLarge::fields(Fields& f) {
    f("randomData", randomData);
    f("timeAile", timeAile);
}

void ScaleChangeLarge::awake() {
    // The base must be read before the scale is zeroed.
    originScale = transform().localScale();
    transform().setLocalScale(Vector3::zero);
    t = timeAile;
}

// t at timeAile means idle, so Play has to come after enabling or it is cancelled here.
void ScaleChangeLarge::onEnable() { t = timeAile; }

void ScaleChangeLarge::update() {
    if (t < timeAile) {
        randomScale = static_cast<float>(Random::range(-randomData, randomData));
        transform().setLocalScale(originScale + Vector3(randomScale, randomScale, randomScale));
    } else {
        transform().setLocalScale(Vector3::zero);
    }
    // Advanced last, so even a long frame after Play shows the effect once.
    t += Time::deltaTime();
}

// ---- AndroidHide

void AndroidHide::start() { gameObject().setActive(false); }
