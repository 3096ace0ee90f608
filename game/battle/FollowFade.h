// The followed robot drawn fading as the follow camera's eye comes near it, as third-person games
// do: close to a wall the eye sits at the robot, which then shows as a faint ghost of itself, and
// the parts that reach the near plane are not drawn, instead of a wall of its own parts between
// the eye and the battlefield. Drawing only: its colliders, shots and the display's marks on it
// are untouched, and nothing here moves the camera.
#pragma once

#include <vector>

#include "core/Object.h"

namespace hv {
class Camera;
class GameObject;
class Renderer;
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
    // whole again.
    void step(const hv::Camera& cam, hv::GameObject& robot, float dt);
    // The robot's eased share (1: fully drawn).
    float share() const { return share_; }

private:
    void restore();

    hv::Ref<hv::GameObject> robot_;
    float share_ = 1.0f;
    std::vector<hv::Renderer*> parts_;         // scratch, kept for its capacity
    std::vector<hv::Ref<hv::Renderer>> faded_;  // those drawn below full by the last step
};
