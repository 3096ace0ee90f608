// The arc jump across an off-mesh link that AI robots and the snipe target make under code
// control: which end they leave from, how fast the jump progresses and where on the arc they are.
#pragma once

#include "math/Math.h"
#include "nav/NavMeshAgent.h"

namespace OffMeshJump {

// The end strictly nearer to `at` becomes start, the other end; on a tie the link's end point
// is the start.
void orderEnds(const hv::OffMeshLinkData& link, hv::Vector3 at, hv::Vector3& start, hv::Vector3& end);

// Progress per second of a jump at `speed` units per second along the chord; a link without
// length (or a speed of nothing) finishes in one step.
float progressRate(hv::Vector3 start, hv::Vector3 end, float speed);

// The point at progress t (0..1) of the arc over the circle whose centre lies 50 below the
// middle of the chord.
hv::Vector3 arcPoint(hv::Vector3 start, hv::Vector3 end, float t);

}  // namespace OffMeshJump
