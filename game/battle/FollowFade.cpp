#include "battle/FollowFade.h"

#include "core/GameObject.h"
#include "core/Transform.h"
#include "render/Camera.h"
#include "render/Renderer.h"

using namespace hv;

namespace {
// Float slack on the body's bounds: each mesh's bounds lie inside them up to rounding.
constexpr float kBodySlack = 1e-3f;
}  // namespace

void FollowFade::restore() {
    for (const Ref<Renderer>& r : faded_)
        if (Renderer* p = r.get()) p->setFade(1.0f);
    faded_.clear();
}

// The robot's renderers on its active objects in hierarchy order, the solid shapes apart. Its
// weapons' pools keep their idle shots below it, so its tree changes with every shot fired and
// taken back: only the branches whose version moved are walked again.
void FollowFade::gather(GameObject& robot) {
    gathered_.clear();
    gatherBranch(robot.transform(), gathered_);
    gatheredTree_ = robot.transform().treeVersion();
    meshes_.clear();
    others_.clear();
    for (Renderer* r : gathered_) (r->kind() == RendererKind::Mesh ? meshes_ : others_).emplace_back(r);
}

void FollowFade::gatherBranch(const Transform& t, std::vector<Renderer*>& out) {
    const GameObject& g = t.gameObject();
    if (!g.activeInHierarchy()) return;
    Branch& b = branches_[&t];  // stays put while the map grows
    if (b.version != t.treeVersion()) {
        b.parts.clear();
        g.getComponents(b.parts);
        for (const Transform* child : t.children()) gatherBranch(*child, b.parts);
        b.version = t.treeVersion();
    }
    out.insert(out.end(), b.parts.begin(), b.parts.end());
}

void FollowFade::step(const Camera& cam, GameObject& robot, float dt) {
    restore();
    const bool newRobot = robot_.get() != &robot;
    if (newRobot) branches_.clear();
    if (newRobot || gatheredTree_ != robot.transform().treeVersion()) gather(robot);
    // Its solid shapes give the robot's bounds: particles and trails may reach far from it.
    bool any = false;
    Bounds body;
    for (const Ref<Renderer>& ref : meshes_) {
        const Renderer* r = ref.get();
        if (!r || !r->isActiveAndEnabled()) continue;
        if (any) body.encapsulate(r->bounds());
        else body = r->bounds();
        any = true;
    }
    const Vector3 eye = cam.transform().position();
    const float away = any ? Vector3::Distance(body.closestPoint(eye), eye) : Mathf::Infinity;
    const float target = Mathf::Lerp(kGhost, 1.0f, Mathf::SmoothStep(0.0f, 1.0f, Mathf::InverseLerp(kGhostWithin, kWholeBeyond, away)));
    if (newRobot) {
        robot_ = &robot;  // a new robot starts at its share, not eased from the last one's
        share_ = target;
    }
    share_ = Mathf::MoveTowards(share_, target, kEaseRate * dt);
    if (nothingFades(cam, any, body)) return;
    fadeParts(cam, meshes_);
    fadeParts(cam, others_);
}

// The whole robot drawn and every part kPartWhole or more in front of the near plane: the solid
// shapes lie within the body's bounds, the others are taken one by one.
bool FollowFade::nothingFades(const Camera& cam, bool anyMesh, const Bounds& body) const {
    if (share_ < 1.0f) return false;
    if (anyMesh && cam.depthInFront(body) < kPartWhole + kBodySlack) return false;
    for (const Ref<Renderer>& ref : others_) {
        const Renderer* r = ref.get();
        if (r && r->isActiveAndEnabled() && cam.depthInFront(r->bounds()) < kPartWhole) return false;
    }
    return true;
}

void FollowFade::fadeParts(const Camera& cam, const std::vector<Ref<Renderer>>& parts) {
    for (const Ref<Renderer>& ref : parts) {
        Renderer* r = ref.get();
        if (!r || !r->isActiveAndEnabled()) continue;
        const float part = Mathf::SmoothStep(0.0f, 1.0f, Mathf::InverseLerp(kPartGone, kPartWhole, cam.depthInFront(r->bounds())));
        const float fade = share_ * part;
        if (fade >= 1.0f) continue;
        r->setFade(fade);
        faded_.emplace_back(r);
    }
}
