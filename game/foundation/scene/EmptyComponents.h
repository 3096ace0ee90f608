// Components without behaviour, present on scene objects, and an editor range attribute.
#pragma once

#include "core/Behaviour.h"

class DontDestory : public hv::Behaviour {};
class InitializePlaymakerAds : public hv::Behaviour {};
class TalkingDataScript : public hv::Behaviour {};

class zq_test : public hv::Behaviour {
public:
    void start() override {}
    void update() override {}
};

struct MinMaxRangeAttribute {
    float minLimit = 0.0f;
    float maxLimit = 0.0f;
    MinMaxRangeAttribute(float minValue, float maxValue) : minLimit(minValue), maxLimit(maxValue) {}
};
