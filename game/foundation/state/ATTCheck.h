// Gate scene: activates the ads objects, then deactivates its own object.
#pragma once

#include <vector>

#include "core/Behaviour.h"
#include "core/Fields.h"

class ATTCheck : public hv::Behaviour {
public:
    std::vector<hv::Ref<hv::GameObject>> adsObjs;

    void fields(hv::Fields& f) override { f("adsObjs", adsObjs); }
    void start() override;

private:
    hv::Coroutine activateAds();
};
