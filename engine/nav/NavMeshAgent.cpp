/*
 * Keeps an agent's settings and last mesh position, and leaves placement and steering to the
 * NavModule it registers with. Going live registers the agent; the module then sets module_ and,
 * when it finds a mesh point near the object, slot_, the index into the crowd. Setters that
 * concern the crowd store the value and push the parameter set again, while path and velocity
 * queries read the crowd agent on the spot. That read needs a slot, so those methods test module_
 * and slot_ first. A link crossing is a case of its own, since the crowd does not steer the agent
 * during it.
 */
#include "nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <recastnavigation/DetourCommon.h>

#include "core/Fields.h"
#include "core/Registry.h"
#include "nav/NavModule.h"
#include "nav/NavWorld.h"

namespace hv {

HV_REGISTER_COMPONENT(NavMeshAgent);

namespace {
using detail::fromF3;
using detail::toF3;
}  // namespace

// module_, slot_ and the path state keep their defaults, so destroying the copy cannot take the
// original out of the crowd. A setting added later must be listed here too, or copies fall back to
// its default.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& o)
    : Component(o),
      speed_(o.speed_),
      acceleration_(o.acceleration_),
      angularSpeed_(o.angularSpeed_),
      stoppingDistance_(o.stoppingDistance_),
      radius_(o.radius_),
      height_(o.height_),
      baseOffset_(o.baseOffset_),
      updatePosition_(o.updatePosition_),
      updateRotation_(o.updateRotation_),
      autoTraverse_(o.autoTraverse_),
      avoidance_(o.avoidance_) {}

// The module keeps raw pointers to its agents, so this one must leave the list before it dies.
// unregisterAgent nulls module_, which makes a second call after onUnlive or onRemoved do nothing.
NavMeshAgent::~NavMeshAgent() {
    if (module_) module_->unregisterAgent(this);
}

void NavMeshAgent::fields(Fields& f) {
    f("speed", speed_);
    f("acceleration", acceleration_);
    f("angularSpeed", angularSpeed_);
    f("stoppingDistance", stoppingDistance_);
    f("radius", radius_);
    f("height", height_);
    f("baseOffset", baseOffset_);
    f("updatePosition", updatePosition_);
    f("updateRotation", updateRotation_);
    f("autoTraverseOffMeshLink", autoTraverse_);
    f("obstacleAvoidanceType", avoidance_);
    // Loaded values bypass the setters, so their limits are applied again here: a height of -1
    // becomes 0.01 and an avoidance value of 7 becomes 4.
    if (f.mode() == Fields::Mode::Load) {
        speed_ = std::max(0.0f, speed_);
        acceleration_ = std::max(0.0f, acceleration_);
        angularSpeed_ = std::max(0.0f, angularSpeed_);
        stoppingDistance_ = std::max(0.0f, stoppingDistance_);
        radius_ = std::max(0.0f, radius_);
        height_ = std::max(0.01f, height_);
        avoidance_ = static_cast<ObstacleAvoidanceType>(std::clamp(static_cast<int>(avoidance_), 0, 4));
    }
}

void NavMeshAgent::onLive() {
    // Enabling starts afresh: on the mesh, no path, not stopped.
    stopped_ = false;
    hasDestination_ = false;
    arrived_ = false;
    link_ = Link::None;
    linkData_ = {};
    // Must come after stopped_ is cleared: registering builds the crowd parameters at once, and a
    // stopped agent gets a top speed of 0.
    if (NavModule* m = NavModule::current()) m->registerAgent(this);
}

void NavMeshAgent::onUnlive() {
    if (module_) module_->unregisterAgent(this);
}

void NavMeshAgent::onRemoved() {
    if (module_) module_->unregisterAgent(this);
}

// ---- settings

void NavMeshAgent::pushParams() {
    // Without a module nothing is lost, because place() builds the parameters from the fields when
    // the agent joins the crowd.
    if (module_) module_->pushParams(*this);
}

void NavMeshAgent::setSpeed(float v) {
    speed_ = std::isfinite(v) ? std::max(0.0f, v) : speed_;
    pushParams();
}

void NavMeshAgent::setAcceleration(float v) {
    acceleration_ = std::isfinite(v) ? std::max(0.0f, v) : acceleration_;
    pushParams();
}

void NavMeshAgent::setRadius(float v) {
    radius_ = std::isfinite(v) ? std::max(0.0f, v) : radius_;
    pushParams();
}

void NavMeshAgent::setHeight(float v) {
    height_ = std::isfinite(v) ? std::max(0.01f, v) : height_;
    pushParams();
}

void NavMeshAgent::setUpdatePosition(bool on) {
    // Makes follow() skip its catch-up for the next update, so the object goes to the agent
    // instead of pulling the agent to itself.
    if (on && !updatePosition_) forceWrite_ = true;
    updatePosition_ = on;
}

void NavMeshAgent::setObstacleAvoidanceType(ObstacleAvoidanceType t) {
    avoidance_ = static_cast<ObstacleAvoidanceType>(std::clamp(static_cast<int>(t), 0, 4));
    pushParams();
}

void NavMeshAgent::setIsStopped(bool on) {
    stopped_ = on;
    pushParams();
}

// ---- paths

bool NavMeshAgent::setDestination(Vector3 target) {
    // Covers an agent that went live before the module was there; registering also tries to place
    // it on the mesh.
    if (!module_ && isActiveAndEnabled())
        if (NavModule* m = NavModule::current()) m->registerAgent(this);
    return module_ && module_->requestDestination(*this, target);
}

Vector3 NavMeshAgent::destination() const { return hasDestination_ ? destination_ : position_; }

void NavMeshAgent::resetPath() {
    hasDestination_ = false;
    arrived_ = false;
    if (module_) module_->haltTarget(*this);
}

bool NavMeshAgent::warp(Vector3 position) {
    if (!module_ && isActiveAndEnabled())
        if (NavModule* m = NavModule::current()) m->registerAgent(this);
    if (!module_ || !module_->world()) return false;
    const Vector3 p = position - Vector3::up * baseOffset_;
    dtPolyRef ref;
    Vector3 at;
    // Tested before place(), which leaves the crowd first: a warp with no mesh nearby must not
    // cost the agent its slot and path. The extents have to match placementExtents in the module;
    // radius 0.5 and height 2 give 2, 4, 2.
    const float r = std::max(2.0f * radius_, 2.0f);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) ||
        !module_->world()->nearest(p, Vector3(r, std::max(height_, 4.0f), r), ref, at))
        return false;
    if (!module_->place(*this, p)) return false;
    if (updatePosition_) module_->writeObject(*this, 0.0f);
    return true;
}

bool NavMeshAgent::pathPending() const {
    // On arrival the crowd's target was reset, so its target state says nothing more about this
    // destination.
    if (!module_ || slot_ < 0 || !hasDestination_ || arrived_) return false;
    const unsigned char s = module_->world()->crowd->getAgent(slot_)->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::hasPath() const {
    if (!module_ || slot_ < 0 || !hasDestination_ || arrived_) return false;
    if (link_ != Link::None) return true;
    const dtCrowdAgent* ag = module_->world()->crowd->getAgent(slot_);
    return ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0;
}

float NavMeshAgent::remainingDistance() const {
    if (!module_ || slot_ < 0 || !hasDestination_) return 0.0f;
    if (pathPending()) return std::numeric_limits<float>::infinity();
    // On a link the crowd's corridor already continues from the far side, so the straight line
    // stands in for the path length.
    if (arrived_ || link_ != Link::None || !hasPath()) return Vector3::Distance(position_, destination_);
    detail::NavWorld* w = module_->world();
    dtCrowdAgent* ag = w->crowd->getEditableAgent(slot_);
    constexpr int kMaxCorners = 32;
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    // Searches the corridor afresh with room for 32 corners, because the crowd agent itself keeps
    // just the next few and would cut a long path short.
    const int n = ag->corridor.findCorners(verts, flags, polys, kMaxCorners, w->query, w->filter());
    float left = 0;
    Vector3 from = fromF3(ag->npos);
    for (int i = 0; i < n; ++i) {
        const Vector3 c = fromF3(&verts[i * 3]);
        left += Vector3::Distance(from, c);
        from = c;
    }
    // The corners can stop before the end, at a link or when the buffer is full. The rest is then
    // a straight line: legs of 3 and 4 with 10 still to go give 17.
    if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END)) left += Vector3::Distance(from, destination_);
    return left;
}

// ---- state

Vector3 NavMeshAgent::velocity() const {
    if (!module_ || slot_ < 0 || link_ != Link::None) return Vector3::zero;
    return fromF3(module_->world()->crowd->getAgent(slot_)->vel);
}

void NavMeshAgent::setVelocity(Vector3 v) {
    if (!module_ || slot_ < 0 || link_ != Link::None) return;
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return;
    toF3(v, module_->world()->crowd->getEditableAgent(slot_)->vel);
}

Vector3 NavMeshAgent::desiredVelocity() const {
    if (!module_ || slot_ < 0 || link_ != Link::None) return Vector3::zero;
    return fromF3(module_->world()->crowd->getAgent(slot_)->nvel);
}

Vector3 NavMeshAgent::nextPosition() const {
    if (!module_ || slot_ < 0) return transform().position();
    return position_ + Vector3::up * baseOffset_;
}

void NavMeshAgent::setNextPosition(Vector3 p) {
    if (!module_ || slot_ < 0 || link_ != Link::None) return;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
    detail::NavWorld* w = module_->world();
    dtCrowdAgent* ag = w->crowd->getEditableAgent(slot_);
    float target[3];
    toF3(p - Vector3::up * baseOffset_, target);
    // Slides along the mesh, so a point behind a wall leaves the agent at the wall, and position_
    // takes the point reached, not the one asked for.
    ag->corridor.movePosition(target, w->query, w->filter());
    dtVcopy(ag->npos, ag->corridor.getPos());
    position_ = fromF3(ag->npos);
}

Vector3 NavMeshAgent::steeringTarget() const {
    if (!module_ || slot_ < 0) return nextPosition();
    if (link_ != Link::None) return linkData_.endPos;
    const dtCrowdAgent* ag = module_->world()->crowd->getAgent(slot_);
    if (!hasPath() || ag->ncorners == 0) return position_;
    return fromF3(ag->cornerVerts);
}

bool NavMeshAgent::isOnNavMesh() const { return module_ && slot_ >= 0; }

bool NavMeshAgent::isOnOffMeshLink() const { return module_ && slot_ >= 0 && link_ != Link::None; }

OffMeshLinkData NavMeshAgent::currentOffMeshLinkData() const {
    return isOnOffMeshLink() ? linkData_ : OffMeshLinkData{};
}

void NavMeshAgent::completeOffMeshLink() {
    // Passing true moves the object at once instead of at the next update. A crossing under way by
    // itself is cut short in the same way.
    if (module_ && link_ != Link::None) module_->completeLink(*this, true);
}

}  // namespace hv
