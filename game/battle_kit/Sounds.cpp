/*
 * Passes each battle sound call on to the sound service, looking the service up anew on every
 * call, so a call made while there is none is dropped and not queued.
 */
#include "battle_kit/Sounds.h"

#include "foundation/scene/PlaySoundControl.h"

namespace battleSound {

// The origin is handed on unchecked, null included.
void play(SoundID id, hv::Transform* origin) {
    if (PlaySoundControl* s = PlaySoundControl::Instance()) s->PlaySound(id, origin);
}

void playAt(SoundID id, hv::Vector3 position) {
    if (PlaySoundControl* s = PlaySoundControl::Instance()) s->PlaySound(id, position, false);
}

void playNear(SoundID id) {
    if (PlaySoundControl* s = PlaySoundControl::Instance()) s->PlaySound(id, false);
}

void stop(SoundID id, hv::Transform* origin) {
    if (PlaySoundControl* s = PlaySoundControl::Instance()) s->StopPlaySound(id, origin);
}

void stop(SoundID id) {
    if (PlaySoundControl* s = PlaySoundControl::Instance()) s->StopPlaySound(id);
}

void stopAll() {
    if (PlaySoundControl* s = PlaySoundControl::Instance()) s->StopPlaySoundAll();
}

void setSpeed(SoundID id, float pitch) {
    if (PlaySoundControl* s = PlaySoundControl::Instance()) s->SetSoundSpeed(id, pitch);
}

}  // namespace battleSound
