// The panel factory in its first form: opens the battle display, the loading screen and the
// pause, victory and defeat panels from their templates under its own node, each only when none
// is open. UIMyRoot is the interface root, kept across scene loads. The menu screens come with
// the menus.
#pragma once

#include "core/Behaviour.h"
#include "foundation/state/Singleton.h"

class UIControlLevel : public hv::Behaviour {
public:
    static UIControlLevel* instance() { return instance_.get(); }

    void createPlay();
    void createPlaySuccess();
    void createPlayFail();
    void createLoading();
    void createPlayPause();

    void awake() override { instance_ = this; }
    void onDestroy() override;

private:
    void hang(hv::GameObject* panel);
    static inline hv::Ref<UIControlLevel> instance_;
};

class UIMyRoot : public SingletonDontDestroy<UIMyRoot> {};
