// The loading screen: loads the scene named in strSenceName in the background while a five-second
// bar runs; once both are done it starts the battle and closes. It hangs under the interface root,
// which outlives the scene change it starts.
#pragma once

#include <string>

#include "core/Behaviour.h"
#include "core/Coroutine.h"

class UILoading : public hv::Behaviour {
public:
    static UILoading* instance() { return instance_.get(); }
    static inline std::string strSenceName;
    static inline float time = 0.0f;
    static constexpr float fullTime = 5.0f;

    hv::AsyncOp async;
    bool isOverLoad = false;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    static inline hv::Ref<UILoading> instance_;
};
