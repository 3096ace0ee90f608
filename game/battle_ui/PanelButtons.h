// How the battle panels wire their buttons: the click handler first, then the button sound, and
// the switches between the on and off looks.
#pragma once

#include <functional>

#include "core/GameObject.h"
#include "foundation/scene/PlaySoundControl.h"
#include "ui/UIButton.h"

namespace panelButtons {

inline void bind(const hv::Ref<hv::UIButton>& b, std::function<void()> handler) {
    hv::UIButton* button = b.get();
    if (!button) return;
    button->onClick += [handler](hv::GameObject*) { handler(); };
    button->onClick += [](hv::GameObject* go) {
        if (PlaySoundControl* s = PlaySoundControl::Instance()) s->OnButtonPlaySound(go);
    };
}

inline void setOn(const hv::Ref<hv::UIButton>& b, bool on) {
    if (hv::UIButton* button = b.get(); button && button->isEnabled() != on) button->setIsEnabled(on);
}

}  // namespace panelButtons
