// Music: the menu track in the scene "Main", the battle track in every other scene.
#pragma once

#include "audio/Audio.h"
#include "foundation/state/Singleton.h"

class PlayMusicControl : public SingletonDontDestroy<PlayMusicControl> {
public:
    hv::Ref<hv::AudioSource> uiMusic;
    hv::Ref<hv::AudioSource> senceMusic;

    // Nothing while music is off or a source is unset.
    void PlayMusic();
    void stopMusic();

    void fields(hv::Fields& f) override;
};
