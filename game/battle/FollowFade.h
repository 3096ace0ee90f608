// The followed robot drawn fading as the follow camera's eye comes near it, as third-person games
// do: close to a wall the eye sits at the robot, which then shows as a faint ghost of itself, and
// the parts that reach the near plane are not drawn, instead of a wall of its own parts between
// the eye and the battlefield. Drawing only: its colliders, shots and the display's marks on it
// are untouched, and nothing here moves the camera.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/Object.h"
#include "math/Math.h"

namespace hv {
class Camera;
class GameObject;
class Renderer;
class Transform;
}  // namespace hv

class FollowFade {
public:
    // The whole robot eases from fully drawn, with the eye kWholeBeyond or more from its bounds,
    // down to kGhost, with the eye kGhostWithin or nearer, at kEaseRate a second. A part whose
    // bounds come within kPartGone in front of the near plane is not drawn; from kPartWhole on it
    // takes the robot's share.
    static constexpr float kGhost = 0.25f, kGhostWithin = 3.0f, kWholeBeyond = 9.0f, kEaseRate = 4.0f;
    static constexpr float kPartGone = 0.4f, kPartWhole = 2.5f;

    // Fades each renderer of the robot (every active one below its root) for the camera's pose
    // now, easing the robot's share by the frame time dt; a renderer no longer below it is drawn
    // whole again. The renderers are gathered again only from the branches of the robot's tree
    // that changed (a part fitted or taken off, a shot leaving or rejoining its pool), and with
    // the robot drawn whole and all of it far enough in front of the near plane no part is touched.
    void step(const hv::Camera& cam, hv::GameObject& robot, float dt);
    // The robot's eased share (1: fully drawn).
    float share() const { return share_; }

private:
    // The renderers on a branch's active objects in hierarchy order, as of its tree version.
    struct Branch {
        std::uint64_t version = 0;
        std::vector<hv::Renderer*> parts;
    };

    void restore();
    void gather(hv::GameObject& robot);
    void gatherBranch(const hv::Transform& t, std::vector<hv::Renderer*>& out);
    bool nothingFades(const hv::Camera& cam, bool anyMesh, const hv::Bounds& body) const;
    void fadeParts(const hv::Camera& cam, const std::vector<hv::Ref<hv::Renderer>>& parts);

    hv::Ref<hv::GameObject> robot_;
    std::uint64_t gatheredTree_ = 0;  // the robot's tree version when gathered
    float share_ = 1.0f;
    std::unordered_map<const hv::Transform*, Branch> branches_;
    std::vector<hv::Renderer*> gathered_;  // kept for its capacity
    std::vector<hv::Ref<hv::Renderer>> meshes_, others_;  // the robot's renderers on active objects
    std::vector<hv::Ref<hv::Renderer>> faded_;            // those drawn below full by the last step
};
