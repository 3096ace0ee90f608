// The frame of the menu interface: UIMainControl starts the menu scene "Main" (it readies the
// kept services for the menus and opens the screen the last battle asked for), UIMyRoot is the
// interface root kept across scene loads, and SubPanelPosition gives one panel a uniform scale.
#pragma once

#include <vector>

#include "core/Behaviour.h"
#include "foundation/state/Singleton.h"

class UIMainControl : public hv::Behaviour {
public:
    // The scene's hangar scenery, handed to a kept factory that lost its own.
    hv::Ref<hv::GameObject> houseSence;

    void start() override;
    void fields(hv::Fields& f) override;
};

class UIMyRoot : public SingletonDontDestroy<UIMyRoot> {
public:
    void awake() override { SingletonDontDestroy<UIMyRoot>::awake(); }
};

class SubPanelPosition : public hv::Behaviour {
public:
    enum class ScreenDirection { horizontal = 0, vertical = 1 };

    ScreenDirection screenDirection = ScreenDirection::horizontal;
    hv::Ref<hv::Transform> parent;
    std::vector<hv::Ref<hv::Transform>> childs;
    float ScaleSize = 1.0f;
    hv::Ref<hv::Component> PanelScript;

    void start() override { SetPanel(); }
    void fields(hv::Fields& f) override;

private:
    void SetPanel();
};
