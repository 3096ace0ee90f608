// Two battle components that nothing in the game places: UIControlInPlay, a host that opens the
// victory, defeat or pause panel under itself, and UIComplete, a small result box with retry and
// menu buttons. A scene that places them gets this behaviour; the panels normally come from the
// panel factory.
#pragma once

#include "core/Behaviour.h"
#include "foundation/state/Singleton.h"

namespace hv {
class UIButton;
}

class UIControlInPlay : public hv::Behaviour {
public:
    static UIControlInPlay* instance() { return instance_.get(); }

    // The victory panel when the battle was won, else the defeat panel; nothing when it is open.
    void complete();
    // The pause panel, unless one is open.
    void pause();
    void play() {}
    void reset() {}

    void awake() override { instance_.take(this); }
    void onDestroy() override;

private:
    void hang(hv::GameObject* panel);
    static inline InstanceSlot<UIControlInPlay> instance_;
};

class UIComplete : public hv::Behaviour {
public:
    static UIComplete* instance() { return instance_.get(); }

    hv::Ref<hv::UIButton> btRetry, btMenu;

    void retry();
    void menu() {}
    // Under the host, with every node of the box at scale 1.
    void show();
    void hide();

    void awake() override;
    void onDestroy() override;
    void fields(hv::Fields& f) override;

private:
    static inline InstanceSlot<UIComplete> instance_;
};
