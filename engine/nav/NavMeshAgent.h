// NavMeshAgent: a path follower on the active navigation mesh, steered by the navigation
// module's crowd (DetourCrowd) once per frame, after the late updates.
//
// Position: the agent lives on the mesh; with updatePosition its object is placed at the agent's
// position raised by baseOffset each frame, and with updateRotation it turns toward its velocity
// at angularSpeed. When anything else moved the object since the agent last placed it (code,
// physics, forces on a Rigidbody), the agent first follows it: along the mesh when it can walk
// there, by a jump to the nearest mesh point when it cannot. An object moved above the mesh keeps
// its height for that frame (so a body can rise or fall while its agent steers).
//
// Enabling the agent (or its object) snaps it to the nearest mesh point, clears its path and its
// stop. Disabled, inactive, without a mesh or without the navigation module, an agent does
// nothing: setDestination and warp return false, queries read as zero / no path, and the object
// stays where it is.
//
// Off-mesh links: reaching one, the agent stops on it (isOnOffMeshLink, currentOffMeshLinkData;
// startPos is the end it entered by). With autoTraverseOffMeshLink it crosses at its speed by
// itself; otherwise it waits, the object left to the game's code, until completeOffMeshLink puts
// it at endPos to go on along its path.
#pragma once

#include <cstdint>

#include "core/Component.h"
#include "math/Math.h"

namespace hv {

class NavModule;

enum class ObstacleAvoidanceType {
    NoObstacleAvoidance = 0,
    LowQualityObstacleAvoidance = 1,
    MedQualityObstacleAvoidance = 2,
    GoodQualityObstacleAvoidance = 3,
    HighQualityObstacleAvoidance = 4,
};

struct OffMeshLinkData {
    Vector3 startPos;  // where the agent enters the link
    Vector3 endPos;    // where it leaves it
    bool valid = false;
};

class NavMeshAgent final : public Component {
public:
    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& o);  // settings only; the copy gets its own crowd agent
    ~NavMeshAgent() override;

    // Plans a path to target. A target off the mesh goes to the nearest mesh point; one that
    // cannot be reached, to the nearest reachable point. False when the agent is not on a mesh.
    bool setDestination(Vector3 target);
    // The destination as placed on the mesh (the agent's position when it has none).
    Vector3 destination() const;
    void resetPath();
    // Moves the agent (and, with updatePosition, its object) to the nearest mesh point; the path
    // is cleared. False when there is no mesh near position.
    bool warp(Vector3 position);

    float speed() const { return speed_; }
    void setSpeed(float v);
    float acceleration() const { return acceleration_; }
    void setAcceleration(float v);
    float angularSpeed() const { return angularSpeed_; }  // degrees per second
    void setAngularSpeed(float v) { angularSpeed_ = v < 0 ? 0 : v; }
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float v) { stoppingDistance_ = v < 0 ? 0 : v; }
    float radius() const { return radius_; }
    void setRadius(float v);
    float height() const { return height_; }
    void setHeight(float v);
    // Height of the object's origin above the agent's point on the mesh.
    float baseOffset() const { return baseOffset_; }
    void setBaseOffset(float v) { baseOffset_ = v; }
    bool updatePosition() const { return updatePosition_; }
    // Turned back on, the object is moved to the agent at the next update.
    void setUpdatePosition(bool on);
    bool updateRotation() const { return updateRotation_; }
    void setUpdateRotation(bool on) { updateRotation_ = on; }
    ObstacleAvoidanceType obstacleAvoidanceType() const { return avoidance_; }
    void setObstacleAvoidanceType(ObstacleAvoidanceType t);
    bool autoTraverseOffMeshLink() const { return autoTraverse_; }
    void setAutoTraverseOffMeshLink(bool on) { autoTraverse_ = on; }

    Vector3 velocity() const;
    // Replaces the current velocity; steering goes on from it (within the acceleration).
    void setVelocity(Vector3 v);
    // The velocity the agent wants, avoidance included.
    Vector3 desiredVelocity() const;
    // The agent's own position (raised by baseOffset), which with updatePosition off is kept
    // apart from the object's. Setting it moves the agent along the mesh toward the point.
    Vector3 nextPosition() const;
    void setNextPosition(Vector3 p);
    // The next corner of the path (the agent's position when it has no path).
    Vector3 steeringTarget() const;

    bool isStopped() const { return stopped_; }
    // Stopped, the agent brakes to a halt and keeps its path.
    void setIsStopped(bool on);
    void stop() { setIsStopped(true); }
    void resume() { setIsStopped(false); }
    // A path is being planned (setDestination until the next crowd update, or a replan).
    bool pathPending() const;
    // Following a path. False once the agent has arrived: within stoppingDistance of the end (or
    // as near as it gets, when the end lies on the mesh's border), after resetPath, or on failure.
    bool hasPath() const;
    // Distance along the path to the destination; infinity while the path is pending, 0 without
    // a destination.
    float remainingDistance() const;
    bool isOnNavMesh() const;
    bool isOnOffMeshLink() const;
    OffMeshLinkData currentOffMeshLinkData() const;
    void completeOffMeshLink();

    void fields(Fields& f) override;

protected:
    void onLive() override;
    void onUnlive() override;
    void onRemoved() override;

private:
    friend class NavModule;
    enum class Link { None, Auto, Held };

    void pushParams();

    // Settings.
    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float baseOffset_ = 0.0f;
    bool updatePosition_ = true;
    bool updateRotation_ = true;
    bool autoTraverse_ = true;
    ObstacleAvoidanceType avoidance_ = ObstacleAvoidanceType::HighQualityObstacleAvoidance;

    // State, owned by the module.
    NavModule* module_ = nullptr;  // set while registered (live with the module installed)
    int slot_ = -1;                // crowd agent; -1 when not on a mesh
    bool stopped_ = false;
    bool hasDestination_ = false;
    bool arrived_ = false;         // the path is done (within the stopping distance)
    Vector3 destination_;
    Vector3 position_;             // the agent's last position on the mesh
    float lift_ = 0.0f;            // how far above the mesh the object was last moved
    float stallTime_ = 0.0f;       // time spent near the end without getting closer
    float bestLeft_ = 0.0f;        // the nearest it has come to the end
    bool forceWrite_ = false;      // place the object at the agent at the next update
    std::uint32_t syncedVersion_ = 0;
    Link link_ = Link::None;
    OffMeshLinkData linkData_;
    int linkPhase_ = 0;            // auto traverse: 0 toward startPos, 1 toward endPos
    bool linkApproach_ = false;    // running up to a link: avoidance off
};

}  // namespace hv
