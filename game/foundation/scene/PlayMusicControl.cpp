/*
 * Plays one of two tracks and keeps the other source disabled. The hooks set here forward to the
 * instance and do nothing while there is none. The track is picked when PlayMusic runs, so a scene
 * change needs another call to switch it.
 */
#include "foundation/scene/PlayMusicControl.h"

#include "core/Fields.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "foundation/state/FoundationHooks.h"
#include "foundation/state/GameData.h"

using namespace hv;

HV_REGISTER_COMPONENT(PlayMusicControl);

namespace {
const bool registered = [] {
    FoundationHooks::playMusic = [] {
        if (PlayMusicControl* m = PlayMusicControl::Instance()) m->PlayMusic();
    };
    FoundationHooks::stopMusic = [] {
        if (PlayMusicControl* m = PlayMusicControl::Instance()) m->stopMusic();
    };
    return true;
}();
}  // namespace

void PlayMusicControl::fields(Fields& f) {
    f("uiMusic", uiMusic);
    f("senceMusic", senceMusic);
}

void PlayMusicControl::PlayMusic() {
    AudioSource* menu = uiMusic.get();
    AudioSource* battle = senceMusic.get();
    if (!GameData::isMusicOpen || !menu || !battle) return;
    menu->setVolume(2.0f);
    battle->setVolume(2.0f);
    AudioSource* on = menu;
    AudioSource* off = battle;
    if (SceneManager::activeSceneName() != "Main") std::swap(on, off);
    off->setEnabled(false);
    on->setEnabled(true);
    on->play();
}

// Does not look at isMusicOpen, so music can be silenced after the setting is turned off. Each
// source is handled alone, even if the other is unset.
void PlayMusicControl::stopMusic() {
    for (AudioSource* a : {uiMusic.get(), senceMusic.get()})
        if (a) {
            a->stop();
            a->setEnabled(false);
        }
}
