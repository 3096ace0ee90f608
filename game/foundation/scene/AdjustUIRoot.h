// The interface root on tall screens.
#pragma once

#include "core/Behaviour.h"
#include "ui/UIRoot.h"

// Makes the interface root fit the screen height on tall screens.
class AdjustUIRoot : public hv::Behaviour {
public:
    hv::Ref<hv::UIRoot> m_Root;
    void awake() override;
    void fields(hv::Fields& f) override;
};
