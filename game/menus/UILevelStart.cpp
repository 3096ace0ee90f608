/*
 * Fills the briefing from the chosen level's table row and turns its two buttons into screen
 * changes. awake finds the row through GameData::currentPlayerLevel and keeps it in level;
 * OnClickStart later takes the scene name and level number from that same row. The scene name has
 * to be stored in UILoading before UIControlLevel is asked for the loading screen. Both ways out
 * destroy this object first and then open or re-enable the next view.
 */
#include "menus/UILevelStart.h"

#include "base/Log.h"
#include "battle_ui/UILoading.h"
#include "core/Fields.h"
#include "core/Registry.h"
#include "foundation/data/Saturating.h"
#include "foundation/data/PublicTools.h"
#include "foundation/platform/AdsController.h"
#include "foundation/platform/FlurryRecordControl.h"
#include "foundation/platform/Platform.h"
#include "foundation/state/GameData.h"
#include "menus/LevelSelection.h"
#include "menus/MenuPanels.h"
#include "menus/MenuWidgets.h"
#include "menus/UIControlLevel.h"
#include "platform/PlayerPrefs.h"

using namespace hv;

HV_REGISTER_COMPONENT(UILevelStart);

UILevelStart* UILevelStart::instance() { return MenuPanels::get<UILevelStart>(MenuPanel::LevelStart); }

void UILevelStart::fields(Fields& f) {
    f("btnStart", btnStart);
    f("btnExit", btnExit);
    f("levelIntr", levelIntr);
    f("levelTitle", levelTitle);
    f("evaluateLabels", evaluateLabels);
}

void UILevelStart::getEvaluateInfo(std::string& info, int evaluateType, int evaluateNum) {
    const std::string n = std::to_string(evaluateNum);
    switch (evaluateType) {
        case 1: info = "Complete the level in " + n + " seconds."; break;
        case 2: info = "The core robot has more than " + n + "% health."; break;
        case 3: info = "Has more than " + n + " health."; break;
        case 4: info = "Destroy more than " + n + " robots."; break;
        default: info.clear(); break;
    }
}

void UILevelStart::MayShowAd() {
    const int n = countUp(PlayerPrefs::getInt("enter_level_times", 0));
    // The third start reads a stored 2, gets n = 3, stores 0 and asks for the ad, so the stored
    // values run 1, 2, 0 and then repeat.
    PlayerPrefs::setInt("enter_level_times", n > 2 ? 0 : n);
    if (n > 2) AdsController::s_ShowInterstitial(0.2f, nullptr);
}

void UILevelStart::awake() {
    menu::bindWithSound(btnStart.get(), [this] { OnClickStart(); });
    menu::bindWithSound(btnExit.get(), [this] { OnClickExit(); });
    MenuPanels::set(MenuPanel::LevelStart, this);
    const PlayerLevelStruct* chosen = GameData::currentPlayerLevel.get();
    level = chosen ? LevelData::getLevelData(chosen->levelID) : nullptr;
    // Without a row the labels stay as they are and the tutorial step is skipped too; the log
    // shows level 0 when none is chosen.
    if (!level) {
        Log::warning(str("briefing: level ", chosen ? chosen->levelID : 0, " has no row in the level table; it cannot start"));
        menu::setEnabled(btnStart.get(), false);
        return;
    }
    const int mode = static_cast<int>(level->currentLevelMode);
    // Modes 1 to 4 sit at index mode - 1 in both text arrays, so mode 3 shows "Block"; another
    // mode leaves title and mission text untouched.
    if (mode >= 1 && mode <= 4) {
        menu::setText(levelTitle.get(), strTitleNames[static_cast<size_t>(mode - 1)]);
        menu::setText(levelIntr.get(),
                      PublicTools::completionStringCenter(strTitleInfos[static_cast<size_t>(mode - 1)], 40).value_or(""));
    }
    std::string one, two;
    getEvaluateInfo(one, level->evaluateOneType, level->evaluateOneNum);
    getEvaluateInfo(two, level->evaluateTwoType, level->evaluateTwoNum);
    const std::string lines[3] = {"1:Complete the level.", "2:" + one, "3:" + two};
    for (size_t i = 0; i < evaluateLabels.size() && i < 3; ++i) menu::setText(evaluateLabels[i].get(), lines[i]);
    if (GameData::isOverNewPlayerLeadEnterGame == 0 || GameData::isOverNewPlayerLeadEnterLevelTwo == 0) newPlayerLead();
}

void UILevelStart::OnClickStart() {
    if (!level) return;
    MayShowAd();
    FlurryRecordControl::FlurryRecord(FlurryTitleID::Level, 0, level->levelID);
    UILoading::strSenceName = level->mapStr;
    Platform::HideFeatureView();
    MenuPanels::destroy(MenuPanel::ChangeLevel);
    MenuPanels::destroy(MenuPanel::LevelChapter);
    destroy(&gameObject());
    if (UIControlLevel* f = UIControlLevel::instance()) f->createLoading();
}

void UILevelStart::OnClickExit() {
    destroy(&gameObject());
    if (UILevelChapter* view = UILevelChapter::instance()) view->enableUILevelChapter(true);
}

void UILevelStart::Destroy() { MenuPanels::clear(MenuPanel::LevelStart); }
