/*
 * Holds the point data and world-space bounds behind two line-like renderers that share one
 * default material. LineRenderer keeps points set by index and works out its box on request,
 * converting local points through the transform when needed. TrailRenderer records its own points:
 * advance() drops expired ones, samples the object's position and stores a box that bounds() later
 * returns, so advance() must run before the box reflects new movement.
 */
#include "render/LineRenderer.h"

#include "core/Fields.h"
#include "core/Registry.h"
#include "core/Transform.h"

namespace hv {

HV_REGISTER_COMPONENT(LineRenderer);
HV_REGISTER_COMPONENT(TrailRenderer);

namespace {

// The function-local static is created on the first call, then the same pointer is returned to
// both renderer types.
MaterialPtr lineMaterial() {
    static MaterialPtr m = Material::create("Default-Line", "Sprites/Default");
    return m;
}

Bounds boundsOf(const Vector3* pts, size_t n, float pad, Vector3 fallback) {
    Bounds b(fallback, Vector3::zero);
    if (n > 0) {
        Vector3 lo = pts[0], hi = pts[0];
        for (size_t i = 1; i < n; ++i) {
            lo = Vector3::Min(lo, pts[i]);
            hi = Vector3::Max(hi, pts[i]);
        }
        b.setMinMax(lo, hi);
    }
    b.expand(pad);
    return b;
}

}  // namespace

// ---- LineRenderer

MaterialPtr LineRenderer::fallbackMaterial() const { return lineMaterial(); }

// Negative counts become 0, since casting them to size_t would request a huge array. Growing keeps
// the existing points.
void LineRenderer::setPositionCount(int n) { positions_.resize(static_cast<size_t>(n < 0 ? 0 : n)); }

void LineRenderer::setPosition(int i, Vector3 p) {
    if (i >= 0 && i < positionCount()) positions_[static_cast<size_t>(i)] = p;
}

// An index out of range yields the zero vector, while setPosition ignores such an index.
Vector3 LineRenderer::getPosition(int i) const {
    return i >= 0 && i < positionCount() ? positions_[static_cast<size_t>(i)] : Vector3::zero;
}

Vector3 LineRenderer::worldPoint(int i) const {
    const Vector3 p = getPosition(i);
    return useWorldSpace_ ? p : transform().transformPoint(p);
}

Bounds LineRenderer::bounds() const {
    const float pad = std::max(startWidth_, endWidth_) * widthMultiplier_;
    if (useWorldSpace_) return boundsOf(positions_.data(), positions_.size(), pad, transform().position());
    Bounds b(transform().position(), Vector3::zero);
    for (int i = 0; i < positionCount(); ++i) {
        // The first point replaces the starting box, so the object's own position counts only when
        // there are no points.
        if (i == 0) b = Bounds(worldPoint(0), Vector3::zero);
        else b.encapsulate(worldPoint(i));
    }
    b.expand(pad);
    return b;
}

void LineRenderer::fields(Fields& f) {
    Renderer::fields(f);
    f("positions", positions_);
    f("useWorldSpace", useWorldSpace_);
    f("startWidth", startWidth_);
    f("endWidth", endWidth_);
    f("widthMultiplier", widthMultiplier_);
    f("startColor", startColor_);
    f("endColor", endColor_);
}

// ---- TrailRenderer

TrailRenderer::TrailRenderer(const TrailRenderer& o)
    : Renderer(o),
      time_(o.time_),
      startWidth_(o.startWidth_),
      endWidth_(o.endWidth_),
      widthMultiplier_(o.widthMultiplier_),
      startColor_(o.startColor_),
      endColor_(o.endColor_),
      minVertexDistance_(o.minVertexDistance_),
      emitting_(o.emitting_) {}

MaterialPtr TrailRenderer::fallbackMaterial() const { return lineMaterial(); }

void TrailRenderer::clear() { points_.clear(); }

void TrailRenderer::advance(float now) {
    size_t old = 0;
    while (old < points_.size() && now - points_[old].birth > time_) ++old;
    // Points are stored oldest first, so the expired ones form a prefix. With time_ 2 and now 5,
    // births 2.5 and 2.9 go, but 3.0 stays because its age only equals the limit.
    if (old > 0) points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(old));
    if (emitting_) {
        const Vector3 p = transform().position();
        const size_t n = points_.size();
        // Distance is measured from the point before the head. With a minimum of 0.1 and x at 0,
        // 0.04, 0.08, 0.12, the head slides from 0.04 to 0.08, then 0.12 is appended.
        if (n >= 2 && Vector3::Distance(points_[n - 2].position, p) < minVertexDistance_) {
            points_.back() = {p, now};  // the head follows the object until it has moved far enough
        } else if (n == 0 || Vector3::Distance(points_.back().position, p) > 0.0f) {
            if (points_.capacity() == 0) points_.reserve(64);
            points_.push_back({p, now});
        }
    }
    Bounds b(transform().position(), Vector3::zero);
    for (size_t i = 0; i < points_.size(); ++i) {
        if (i == 0) b = Bounds(points_[0].position, Vector3::zero);
        else b.encapsulate(points_[i].position);
    }
    b.expand(std::max(startWidth_, endWidth_) * widthMultiplier_);
    bounds_ = b;
}

// Clearing the points leaves this box unchanged until the next advance().
Bounds TrailRenderer::bounds() const { return bounds_; }

// Only settings are listed here; the recorded points and the stored box are left out.
void TrailRenderer::fields(Fields& f) {
    Renderer::fields(f);
    f("time", time_);
    f("startWidth", startWidth_);
    f("endWidth", endWidth_);
    f("widthMultiplier", widthMultiplier_);
    f("startColor", startColor_);
    f("endColor", endColor_);
    f("minVertexDistance", minVertexDistance_);
    f("emitting", emitting_);
}

}  // namespace hv
