// Gate scene: starts loading the loading scene (build index 1).
#pragma once

#include "core/Behaviour.h"

class ATTScript : public hv::Behaviour {
public:
    void start() override;

private:
    hv::Coroutine loadLoading();
};
