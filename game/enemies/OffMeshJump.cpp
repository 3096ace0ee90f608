/*
 * Pure geometry for link jumps, with no state; the caller keeps the progress and advances it.
 */
#include "enemies/OffMeshJump.h"

using namespace hv;

namespace OffMeshJump {

void orderEnds(const OffMeshLinkData& link, Vector3 at, Vector3& start, Vector3& end) {
    bool startNearer = Vector3::Distance(link.startPos, at) < Vector3::Distance(link.endPos, at);
    start = startNearer ? link.startPos : link.endPos;
    end = startNearer ? link.endPos : link.startPos;
}

float progressRate(Vector3 start, Vector3 end, float speed) {
    constexpr float kInstant = 1e6f;
    float d = Vector3::Distance(start, end);
    // The negated comparison also catches a NaN speed, and the length test avoids dividing by
    // zero.
    if (d < 1e-3f || !(speed > 0.0f)) return kInstant;
    return speed / d;
}

Vector3 arcPoint(Vector3 start, Vector3 end, float t) {
    // The low centre makes a flat arc that bulges upwards.
    Vector3 centre = (start + end) * 0.5f - Vector3::up * 50.0f;
    return centre + Vector3::Slerp(start - centre, end - centre, t);
}

}  // namespace OffMeshJump
