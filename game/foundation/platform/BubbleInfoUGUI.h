// The floating text bubble: rises and fades out over one second, then hides.
#pragma once

#include <string>
#include <vector>

#include "core/Behaviour.h"
#include "foundation/state/Singleton.h"
#include "ui/UILabel.h"

class BubbleInfoUGUI : public hv::Behaviour {
public:
    static BubbleInfoUGUI* Instance() { return instance_.get(); }
    static inline bool bInit = false;

    hv::Ref<hv::UILabel> m_Text;                  // the text widget
    std::vector<hv::Ref<hv::GameObject>> m_TextAndIcons;  // icon rows

    static void s_ShowText(const std::string& s);
    void ShowText(const std::string& s);
    void ShowTextAndIcon(int coins);


    void awake() override;
    void onDestroy() override;
    void fields(hv::Fields& f) override;

private:
    hv::Coroutine hideAfter(float t);
    static inline InstanceSlot<BubbleInfoUGUI> instance_;
    hv::CoroutineHandle hide_;
};
