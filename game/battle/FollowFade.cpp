#include "battle/FollowFade.h"

#include "core/GameObject.h"
#include "core/Transform.h"
#include "math/Math.h"
#include "render/Camera.h"
#include "render/Renderer.h"

using namespace hv;

void FollowFade::restore() {
    for (const Ref<Renderer>& r : faded_)
        if (Renderer* p = r.get()) p->setFade(1.0f);
    faded_.clear();
}

void FollowFade::step(const Camera& cam, GameObject& robot, float dt) {
    restore();
    parts_.clear();
    robot.getComponentsInChildren(parts_);
    // Its solid shapes give the robot's bounds: particles and trails may reach far from it.
    bool any = false;
    Bounds body;
    for (Renderer* r : parts_) {
        if (r->kind() != RendererKind::Mesh || !r->isActiveAndEnabled()) continue;
        if (any) body.encapsulate(r->bounds());
        else body = r->bounds();
        any = true;
    }
    const Vector3 eye = cam.transform().position();
    const float away = any ? Vector3::Distance(body.closestPoint(eye), eye) : Mathf::Infinity;
    const float target = Mathf::Lerp(kGhost, 1.0f, Mathf::SmoothStep(0.0f, 1.0f, Mathf::InverseLerp(kGhostWithin, kWholeBeyond, away)));
    if (robot_.get() != &robot) {
        robot_ = &robot;  // a new robot starts at its share, not eased from the last one's
        share_ = target;
    }
    share_ = Mathf::MoveTowards(share_, target, kEaseRate * dt);
    for (Renderer* r : parts_) {
        if (!r->isActiveAndEnabled()) continue;
        const float part = Mathf::SmoothStep(0.0f, 1.0f, Mathf::InverseLerp(kPartGone, kPartWhole, cam.depthInFront(r->bounds())));
        const float fade = share_ * part;
        if (fade >= 1.0f) continue;
        r->setFade(fade);
        faded_.emplace_back(r);
    }
}
