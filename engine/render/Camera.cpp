/*
 * Keeps live cameras in one depth-sorted list and turns their settings into matrices, culling
 * planes and point conversions. Cameras enter the list on going live and leave it on going unlive
 * or on destruction, so main() and allCameras() see live ones only. World points pass through view
 * space and the viewport to reach screen pixels, and the inverse methods retrace those steps.
 * Viewport and pixel sizes derive from the current Screen size at each call, so nothing here needs
 * refreshing after a resize.
 */
#include "render/Camera.h"

#include <algorithm>

#include "core/Fields.h"
#include "core/GameObject.h"
#include "base/Log.h"
#include "core/Registry.h"
#include "core/Screen.h"
#include "core/Transform.h"
#include "render/EnumField.h"

namespace hv {

HV_REGISTER_COMPONENT(Camera);

namespace {

// Holds plain pointers and owns none of them: a camera must take itself out before it dies.
std::vector<Camera*>& cameraList() {
    static std::vector<Camera*> list;
    return list;
}
int nextCameraOrder = 0;

}  // namespace

// r is how far the box reaches along the plane's normal. With normal (1,0,0), distance 5, centre x
// -7 and extent 1, the sum is -7 + 5 + 1 = -1, so the box is wholly outside. A box near a frustum
// corner can pass every plane yet lie outside, so true means "maybe visible".
bool Frustum::intersects(const Bounds& b) const {
    for (const Plane& p : planes) {
        const float r = b.extents.x * std::fabs(p.normal.x) + b.extents.y * std::fabs(p.normal.y) +
                        b.extents.z * std::fabs(p.normal.z);
        if (Vector3::Dot(p.normal, b.center) + p.distance + r < 0.0f) return false;
    }
    return true;
}

// A point exactly on a plane counts as inside.
bool Frustum::contains(Vector3 pt) const {
    for (const Plane& p : planes)
        if (p.getDistanceToPoint(pt) < 0.0f) return false;
    return true;
}

// registered_ and order_ are left at their defaults: a copy is not in the list yet, and a copied
// true would make onLive return early and never add it.
Camera::Camera(const Camera& o)
    : Component(o),
      fieldOfView_(o.fieldOfView_),
      near_(o.near_),
      far_(o.far_),
      orthographic_(o.orthographic_),
      orthoSize_(o.orthoSize_),
      aspect_(o.aspect_),
      depth_(o.depth_),
      cullingMask_(o.cullingMask_),
      clearFlags_(o.clearFlags_),
      background_(o.background_),
      rect_(o.rect_),
      drawAfterOverlay_(o.drawAfterOverlay_) {}

Camera::~Camera() {
    if (registered_) {
        auto& list = cameraList();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void Camera::fields(Fields& f) {
    f("fieldOfView", fieldOfView_);
    f("nearClipPlane", near_);
    f("farClipPlane", far_);
    f("orthographic", orthographic_);
    f("orthographicSize", orthoSize_);
    f("aspect", aspect_);
    f("depth", depth_);
    f("cullingMask", cullingMask_);
    enumField(f, "clearFlags", clearFlags_,
              {{CameraClearFlags::Skybox, "Skybox"}, {CameraClearFlags::SolidColor, "SolidColor"},
               {CameraClearFlags::Depth, "Depth"}, {CameraClearFlags::Nothing, "Nothing"}},
              "Camera");
    f("backgroundColor", background_);
    f("rect", rect_);
    f("drawAfterOverlay", drawAfterOverlay_);
    if (f.mode() == Fields::Mode::Load) {
        // Written as a negated range test so that NaN, which fails every comparison, is replaced
        // too.
        if (!(fieldOfView_ >= 1e-3f && fieldOfView_ <= 179.0f)) {
            Log::error(str("Camera.fieldOfView ", fieldOfView_, " is outside 0..179 degrees; using 60"));
            fieldOfView_ = 60.0f;
        }
        // Both planes are reset together, since a default for one alone might not fit the other's
        // loaded value.
        if (!(near_ > 0.0f) || !(far_ > near_)) {
            Log::error(str("Camera clip planes ", near_, " .. ", far_, " are not 0 < near < far; using 0.3 .. 1000"));
            near_ = 0.3f;
            far_ = 1000.0f;
        }
    }
}

// Stable, so cameras of equal depth keep the order they already have in the list.
static void sortCameras() {
    auto& list = cameraList();
    std::stable_sort(list.begin(), list.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
}

// The binary search needs the list sorted by depth: with depths 0, 1, 1, 2, a new camera at 1 goes
// in at index 3.
void Camera::onLive() {
    if (registered_) return;
    order_ = nextCameraOrder++;
    auto& list = cameraList();
    // Keep creation order among equal depths: insert after every camera of lower or equal depth.
    auto it = std::upper_bound(list.begin(), list.end(), depth_,
                               [](float d, const Camera* c) { return d < c->depth(); });
    list.insert(it, this);
    registered_ = true;
}

void Camera::onUnlive() {
    if (!registered_) return;
    auto& list = cameraList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Lets a later onLive add the camera again.
    registered_ = false;
}

// Re-sorts at once, because onLive's search and the drawing order rely on sorted depths. An
// unlisted camera is placed by its depth when it goes live.
void Camera::setDepth(float d) {
    depth_ = d;
    if (registered_) sortCameras();
}

// With several tagged cameras, the one of lowest depth wins, as the list is in depth order.
Camera* Camera::main() {
    for (Camera* c : cameraList())
        if (c->gameObject().compareTag("MainCamera")) return c;
    return nullptr;
}

// This is the live list, not a copy: a camera going live or unlive, or changing depth, alters it
// under a caller that is looping over it.
const std::vector<Camera*>& Camera::allCameras() { return cameraList(); }

// The limits keep the tangent of the half angle above zero and finite, which the perspective
// conversions divide and multiply by.
void Camera::setFieldOfView(float deg) { fieldOfView_ = Mathf::Clamp(deg, 1e-3f, 179.0f); }
void Camera::setNearClipPlane(float v) { near_ = v; }
void Camera::setFarClipPlane(float v) { far_ = v; }

// Clamps the edges rather than the size, so a rect partly off screen keeps only its visible part:
// x -0.25 and width 0.5 on an 800-pixel screen give edges 0 and 0.25, so 200 pixels.
Rect Camera::pixelRect() const {
    const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    const float x0 = Mathf::Clamp01(rect_.x), y0 = Mathf::Clamp01(rect_.y);
    const float x1 = Mathf::Clamp01(rect_.x + rect_.width), y1 = Mathf::Clamp01(rect_.y + rect_.height);
    return {x0 * sw, y0 * sh, std::max(0.0f, x1 - x0) * sw, std::max(0.0f, y1 - y0) * sh};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

// An empty pixel rect gives 1, which avoids a division by zero.
float Camera::aspect() const {
    if (aspect_ > 0.0f) return aspect_;
    const Rect r = pixelRect();
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

// Uses unit scale, so scaling the camera's object does not distort the view.
Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one);
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().inverse(); }

Matrix4x4 Camera::projectionMatrix() const {
    const float a = aspect();
    // The setters do not check the planes against each other, so a far plane at or before the near
    // one is moved just past it to keep the depth range from being empty.
    const float n = near_, fr = far_ > near_ ? far_ : near_ + 1e-3f;
    if (orthographic_) return Matrix4x4::Ortho(-orthoSize_ * a, orthoSize_ * a, -orthoSize_, orthoSize_, n, fr);
    return Matrix4x4::Perspective(fieldOfView_, a, n, fr);
}

// With the camera at the origin facing +Z, near 0.3, centre z 10 and extent z 2, the result is 10
// - 2 - 0.3 = 7.7.
float Camera::depthInFront(const Bounds& b) const {
    const Vector3 fwd = transform().forward();
    // The centre's depth, less the bounds' reach toward the eye along the view axis.
    const float reach = std::fabs(fwd.x) * b.extents.x + std::fabs(fwd.y) * b.extents.y + std::fabs(fwd.z) * b.extents.z;
    return Vector3::Dot(b.center - transform().position(), fwd) - reach - near_;
}

// Each plane is one side of the clip test -w <= x, y, z <= w: x + w >= 0 is row 3 plus row 0, the
// left plane. As the matrix includes the view, the planes come out in world space. The near plane
// uses the same form only because clip depth starts at -1.
Frustum Camera::frustum() const {
    const Matrix4x4 vp = projectionMatrix() * worldToCameraMatrix();
    auto row = [&](int r) { return Vector4(vp.get(r, 0), vp.get(r, 1), vp.get(r, 2), vp.get(r, 3)); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto plane = [](Vector4 v) {
        const Vector3 n{v.x, v.y, v.z};
        const float len = n.magnitude();
        Plane p;
        if (len > 0.0f) {
            p.normal = n / len;
            // Dividing the distance by the same length keeps the plane in place and makes its
            // distances world units.
            p.distance = v.w / len;
        }
        return p;
    };
    Frustum f;
    f.planes[0] = plane({r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w});
    f.planes[1] = plane({r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w});
    f.planes[2] = plane({r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w});
    f.planes[3] = plane({r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w});
    f.planes[4] = plane({r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w});
    f.planes[5] = plane({r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w});
    return f;
}

// With a 90 degree view, aspect 1 and view point (1, 0, 2), nx is 1 / (2 * 1) = 0.5, so viewport x
// is 0.75.
Vector3 Camera::viewToViewport(Vector3 v) const {
    const float a = aspect();
    float nx, ny;
    if (orthographic_) {
        nx = v.x / (orthoSize_ * a);
        ny = v.y / orthoSize_;
    } else {
        const float tanHalf = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
        float z = v.z;
        // Keeps the division finite at the eye's plane while preserving the sign of z. The
        // returned z is still the original.
        if (std::fabs(z) < 1e-6f) z = z < 0.0f ? -1e-6f : 1e-6f;
        nx = v.x / (z * tanHalf * a);
        ny = v.y / (z * tanHalf);
    }
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, v.z};
}

// Undoes viewToViewport, taking v.z as the view depth: in perspective, x 0.75 at depth 2 gives
// back 1 in the example there. At depth 0 every perspective point collapses onto the eye.
Vector3 Camera::viewportToView(Vector3 v) const {
    const float a = aspect();
    const float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    if (orthographic_) return {nx * orthoSize_ * a, ny * orthoSize_, v.z};
    const float tanHalf = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    return {nx * v.z * tanHalf * a, ny * v.z * tanHalf, v.z};
}

Vector3 Camera::worldToViewportPoint(Vector3 p) const {
    const Transform& t = transform();
    const Vector3 view = Quaternion::Inverse(t.rotation()) * (p - t.position());
    return viewToViewport(view);
}

Vector3 Camera::viewportToWorldPoint(Vector3 v) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * viewportToView(v);
}

Vector3 Camera::viewportToScreenPoint(Vector3 v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

// An empty rect gives 0 on that axis instead of dividing by zero.
Vector3 Camera::screenToViewportPoint(Vector3 s) const {
    const Rect r = pixelRect();
    return {r.width > 0.0f ? (s.x - r.x) / r.width : 0.0f, r.height > 0.0f ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::worldToScreenPoint(Vector3 p) const { return viewportToScreenPoint(worldToViewportPoint(p)); }
Vector3 Camera::screenToWorldPoint(Vector3 s) const { return viewportToWorldPoint(screenToViewportPoint(s)); }

// The point's own z is ignored. Orthographic rays all run parallel to forward, while perspective
// rays spread from the eye, so their direction needs a near distance other than zero.
Ray Camera::viewportPointToRay(Vector3 v) const {
    const Transform& t = transform();
    const Vector3 nearPoint = viewportToWorldPoint({v.x, v.y, near_});
    if (orthographic_) return Ray(nearPoint, t.forward());
    return Ray(nearPoint, nearPoint - t.position());
}

Ray Camera::screenPointToRay(Vector3 s) const { return viewportPointToRay(screenToViewportPoint(s)); }

}  // namespace hv
