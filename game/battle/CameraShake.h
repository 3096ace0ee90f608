// The shake of the follow cameras: a random jitter of the camera's position and angles on top of
// the pose the follow has just given it, for a set time.
#pragma once

namespace hv {
class Transform;
}

// One frame of a shake of `distance` (position) and `euler` (degrees) amplitude per second;
// elapsed runs up by dt. False once elapsed has passed duration (elapsed is then back at 0).
bool shakeStep(hv::Transform& camera, float dt, float distance, float euler, float& elapsed, float duration);
