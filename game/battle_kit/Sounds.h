// Battle sounds through the sound service; nothing when the service is absent.
#pragma once

#include "foundation/data/GameTypes.h"
#include "math/Math.h"

namespace hv {
class Transform;
}

namespace battleSound {
void play(SoundID id, hv::Transform* origin);  // tied to a node (weapon and hit voices)
void playAt(SoundID id, hv::Vector3 position);  // a world point
void playNear(SoundID id);                      // a non-interface sound near the listener
void stop(SoundID id);
void stop(SoundID id, hv::Transform* origin);   // the voice tied to that node
void stopAll();
void setSpeed(SoundID id, float pitch);
}  // namespace battleSound
