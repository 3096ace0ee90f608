// The loading screen between the menu scene and a battle: one random tip and a bar that fills over
// five seconds while the scene named in strSenceName loads in the background; once both are done
// it starts the battle and closes. It hangs under the interface root, which outlives the scene
// change it starts. A scene that cannot be loaded, or that holds no battle driver, is logged and
// the screen leads back to the menu scene's level selection.
#pragma once

#include <array>
#include <string>

#include "core/Behaviour.h"
#include "core/Coroutine.h"
#include "foundation/state/Singleton.h"

namespace hv {
class UILabel;
class UISprite;
}  // namespace hv

class UILoading : public hv::Behaviour {
public:
    static UILoading* instance() { return instance_.get(); }
    static inline std::string strSenceName;
    static const std::array<std::string, 8> strTips;
    static inline float time = 0.0f;
    static inline float timeCount = 5.0f;

    hv::Ref<hv::UILabel> labelInfo, labelProgress;
    hv::Ref<hv::UISprite> sprProgress;
    float maxProgress = 568.0f;
    hv::AsyncOp async;
    bool isOverLoad = false;

    static void Destroy() {
        instance_.clear();
        strSenceName.clear();
    }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void fields(hv::Fields& f) override;

private:
    hv::Coroutine loadRoutine();
    void showProgress();
    // Logs why, clears the statics, closes and goes back to level selection.
    void giveUp(const std::string& why);
    bool failed_ = false;
    static inline InstanceSlot<UILoading> instance_;
};
