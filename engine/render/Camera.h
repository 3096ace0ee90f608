// Cameras: projection, screen/viewport/world conversions, culling mask, clear settings.
//
// Screen points are in pixels with the origin at the bottom-left; viewport points run 0..1 across
// and up the camera's rect. The z of a screen or viewport point is the distance along the view
// axis (negative behind the camera). A camera looks along its transform's forward (+Z).
#pragma once

#include <array>
#include <vector>

#include "core/Component.h"
#include "core/Layers.h"
#include "math/Math.h"

namespace hv {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Six inward-facing planes (left, right, bottom, top, near, far): dot(n, p) + d >= 0 inside.
struct Frustum {
    std::array<Plane, 6> planes;
    bool intersects(const Bounds& b) const;
    bool contains(Vector3 p) const;
};

class Camera final : public Component {
public:
    Camera() = default;
    Camera(const Camera& o);
    ~Camera() override;

    // The first live camera tagged "MainCamera"; nullptr when none.
    static Camera* main();
    // Live cameras in drawing order (ascending depth, then creation order).
    static const std::vector<Camera*>& allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void setFieldOfView(float deg);
    float nearClipPlane() const { return near_; }
    void setNearClipPlane(float v);
    float farClipPlane() const { return far_; }
    void setFarClipPlane(float v);
    bool orthographic() const { return orthographic_; }
    void setOrthographic(bool on) { orthographic_ = on; }
    float orthographicSize() const { return orthoSize_; }  // half the view height in world units
    void setOrthographicSize(float s) { orthoSize_ = s; }
    // Width / height; follows the pixel rect unless set explicitly (resetAspect goes back).
    float aspect() const;
    void setAspect(float a) { aspect_ = a; }
    void resetAspect() { aspect_ = 0.0f; }
    float depth() const { return depth_; }
    void setDepth(float d);
    int cullingMask() const { return cullingMask_; }
    void setCullingMask(int mask) { cullingMask_ = mask; }
    bool seesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ & (1 << layer)) != 0; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void setClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { background_ = c; }
    // Normalised viewport rect (0..1) on the screen.
    Rect rect() const { return rect_; }
    void setRect(Rect r) { rect_ = r; }
    // A camera that draws after the 2D overlay (3D models over interface widgets); such cameras
    // keep their depth order among themselves. Clear with Depth to keep what lies beneath.
    bool drawAfterOverlay() const { return drawAfterOverlay_; }
    void setDrawAfterOverlay(bool on) { drawAfterOverlay_ = on; }
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Matrix4x4 worldToCameraMatrix() const;  // view space: +Z forward, +Y up, +X right
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;      // clip depth -1..1
    Frustum frustum() const;
    // How far world bounds lie in front of the near plane at their nearest, along the view axis
    // (0 or less: they reach the near plane or lie behind it).
    float depthInFront(const Bounds& b) const;

    Vector3 worldToViewportPoint(Vector3 p) const;
    Vector3 worldToScreenPoint(Vector3 p) const;
    Vector3 viewportToWorldPoint(Vector3 v) const;
    Vector3 screenToWorldPoint(Vector3 s) const;
    Vector3 viewportToScreenPoint(Vector3 v) const;
    Vector3 screenToViewportPoint(Vector3 s) const;
    // From the near plane through the point.
    Ray viewportPointToRay(Vector3 v) const;
    Ray screenPointToRay(Vector3 s) const;

    void fields(Fields& f) override;

protected:
    void onLive() override;
    void onUnlive() override;

private:
    Vector3 viewToViewport(Vector3 view) const;
    Vector3 viewportToView(Vector3 v) const;

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    bool orthographic_ = false;
    float orthoSize_ = 5.0f;
    float aspect_ = 0.0f;  // 0: from the pixel rect
    float depth_ = 0.0f;
    int cullingMask_ = LayerMask::kEverything;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color background_ = Color::rgba8(49, 77, 121, 5);
    Rect rect_{0, 0, 1, 1};
    bool drawAfterOverlay_ = false;
    bool registered_ = false;
    int order_ = 0;  // creation order, for stable sorting
};

}  // namespace hv
