// The level briefing between the chapter view and the battle: the level's mode as a title, the
// mission text and the three star conditions. Start hands the level's battle scene to the
// loading screen and closes the level selection (an interstitial on every third start); exit
// returns to the chapter view.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/Behaviour.h"
#include "foundation/data/LevelData.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"

class UILevelStart : public hv::Behaviour {
public:
    static UILevelStart* instance();

    hv::Ref<hv::UIButton> btnStart, btnExit;
    hv::Ref<hv::UILabel> levelIntr, levelTitle;
    std::vector<hv::Ref<hv::UILabel>> evaluateLabels;  // lines 1 to 3
    std::array<std::string, 4> strTitleNames = {"Annihilate", "Defence", "Block", "Boss"};
    std::array<std::string, 4> strTitleInfos = {"Destroy all the enemy robots", "Protect our core robot",
                                                "Destroy target robot before its escaping",
                                                "Destroy enemy's core robot"};
    std::shared_ptr<LevelStruct> level;

    // The interstitial cadence: every third start (counted in "enter_level_times") asks for one.
    static void MayShowAd();
    // The text of a star condition of type 1..4 with its number; "" for any other type.
    static void getEvaluateInfo(std::string& info, int evaluateType, int evaluateNum);

    void OnClickStart();
    void OnClickExit();
    // The menu tutorial's step on the briefing (menus/MenuTutorial.cpp).
    void newPlayerLead();
    void Destroy();

    void awake() override;
    void fields(hv::Fields& f) override;
};
