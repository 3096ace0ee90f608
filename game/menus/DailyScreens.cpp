/*
 * Runs two reward screens of the menu, the daily missions and the seven-day bonus. Each registers
 * itself in MenuPanels when it wakes, binds its buttons and draws its rows from the current
 * progress. A click is matched to a row by its button, checked against the progress again, and
 * only then claimed, after which the player info panel is refreshed and the affected display
 * redrawn. Closing a screen destroys its object and enables the panel to return to.
 */
#include "menus/DailyScreens.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "core/Fields.h"
#include "core/Registry.h"
#include "foundation/data/DesignTables.h"
#include "foundation/data/PublicTools.h"
#include "foundation/platform/FlurryRecordControl.h"
#include "foundation/platform/Platform.h"
#include "foundation/state/GameData.h"
#include "menus/MenuPanels.h"
#include "menus/MenuWidgets.h"
#include "platform/Commit.h"

using namespace hv;

HV_REGISTER_COMPONENT(UIEveryDayTask);
HV_REGISTER_COMPONENT(UISevenDayLoad);

namespace {
// Text that cannot be centred is shown as it stands.
std::string centred(const std::string& text, int width) { return PublicTools::completionStringCenter(text, width).value_or(text); }

// The index of the pressed object among the first count buttons of a list, or -1.
int indexOf(const std::vector<Ref<UIButton>>& list, const GameObject* pressed, size_t count) {
    for (size_t i = 0; i < list.size() && i < count; ++i)
        if (list[i] && &list[i]->gameObject() == pressed) return static_cast<int>(i);
    return -1;
}
}  // namespace

// ======================================================================== daily missions

UIEveryDayTask* UIEveryDayTask::instance() { return MenuPanels::get<UIEveryDayTask>(MenuPanel::EveryDayTask); }

void UIEveryDayTask::fields(Fields& f) {
    f("btnExit", btnExit);
    f("btnTaskReward", btnTaskReward);
    f("taskInfo", taskInfo);
    f("taskRecords", taskRecords);
    f("taskIcons", taskIcons);
    f("length", length);
}

void UIEveryDayTask::awake() {
    MenuPanels::set(MenuPanel::EveryDayTask, this);
    menu::bindWithSound(btnExit.get(), [this] { OnClickExit(); });
    for (size_t i = 0; i < btnTaskReward.size() && static_cast<int>(i) < length; ++i) {
        menu::bind(btnTaskReward[i].get(), [this](GameObject* go) { OnClickTaskReward(go); });
        menu::addSound(btnTaskReward[i].get());
    }
    init();
}

void UIEveryDayTask::init() {
    // length is clamped before it bounds the indexing of the state arrays; a negative one draws no
    // rows.
    const size_t rows = static_cast<size_t>(std::clamp(length, 0, TaskControl::currentTaskCount));
    for (size_t i = 0; i < rows; ++i) {
        UIButton* claim = i < btnTaskReward.size() ? btnTaskReward[i].get() : nullptr;
        const TaskStruct* task = i < TaskControl::tasks.size() ? TaskControl::tasks[i].get() : nullptr;
        if (!task) {
            Log::warning(str("daily missions: mission ", i + 1, " has no row in the mission table; it cannot be claimed"));
            menu::setEnabled(claim, false);
            continue;
        }
        menu::setText(i < taskInfo.size() ? taskInfo[i].get() : nullptr, task->taskInfo);
        if (i < taskIcons.size()) menu::setSprite(taskIcons[i].get(), "mission_" + std::to_string(task->taskType));
        // Progress can run past the goal; 12 of 10 is shown as 10/10.
        const int progress = std::min(TaskControl::currentTaskRecord[i], task->taskNum);
        menu::setText(i < taskRecords.size() ? taskRecords[i].get() : nullptr,
                      centred(std::to_string(progress) + "/" + std::to_string(task->taskNum), 6));
        const bool finished = TaskControl::currentOverTaskState[i] == 1;
        const bool claimed = TaskControl::currentGetTaskState[i] != 0;
        UILabel* caption = menu::firstLabel(claim);
        // A finished and claimed mission shows CLEAR without the money icon, a finished one offers
        // its reward on an enabled button, and an unfinished one shows the reward on a disabled
        // button.
        if (finished && claimed) {
            menu::setEnabled(claim, false);
            menu::setText(caption, "CLEAR");
            menu::setActive(menu::child(claim, "moneyType"), false);
        } else {
            menu::setEnabled(claim, finished);
            menu::setText(caption, centred("  " + std::to_string(task->taskReward), 5));
            menu::setActive(menu::child(claim, "moneyType"), true);
        }
    }
}

void UIEveryDayTask::OnClickTaskReward(GameObject* button) {
    const int i = indexOf(btnTaskReward, button, static_cast<size_t>(std::clamp(length, 0, TaskControl::currentTaskCount)));
    if (i < 0) return;
    const size_t k = static_cast<size_t>(i);
    // Checked again at the click, because the state may have changed since the row was drawn; init
    // then brings the rows up to date.
    if (TaskControl::currentOverTaskState[k] != 1 || TaskControl::currentGetTaskState[k] != 0) {
        Log::info(str("daily missions: mission ", i + 1, " is not finished or already claimed; nothing is paid"));
        init();
        return;
    }
    // Mission numbers start at 1, list positions at 0. The claim comes before the state is looked
    // over and the rows are redrawn, so that init draws from the state after the claim.
    TaskControl::setGetReward(i + 1);
    TaskControl::lookOverTaskState();
    MenuPanels::refresh(MenuPanel::PlayerInfo);
    init();
}

void UIEveryDayTask::OnClickExit() {
    // The object is destroyed at the end of the frame, so the rest of this handler still runs on a
    // live one.
    destroy(&gameObject());
    MenuPanels::enableUI(MenuPanel::ChangeLevel);
}

void UIEveryDayTask::Destroy() { MenuPanels::clear(MenuPanel::EveryDayTask); }

// ======================================================================== seven-day bonus

UISevenDayLoad* UISevenDayLoad::instance() { return MenuPanels::get<UISevenDayLoad>(MenuPanel::SevenDayLoad); }

// A count of -1 means there is nothing to claim now; OnClickSevenLoad uses this to confirm that a
// claim was recorded.
bool UISevenDayLoad::lookIsGetRewrad() { return Platform::GetBonusCount() == -1; }

void UISevenDayLoad::fields(Fields& f) {
    f("btnExit", btnExit);
    f("btnSevenLoad", btnSevenLoad);
}

void UISevenDayLoad::awake() {
    MenuPanels::set(MenuPanel::SevenDayLoad, this);
    menu::bindWithSound(btnExit.get(), [this] { OnClickExit(); });
    for (auto& b : btnSevenLoad) {
        menu::bind(b.get(), [this](GameObject* go) { OnClickSevenLoad(go); });
        menu::addSound(b.get());
    }
    init();
}

void UISevenDayLoad::init() {
    bonusIndex = Platform::GetBonusCount();
    const int days = std::min(BONUS_ITEM_COUNT, static_cast<int>(btnSevenLoad.size()));
    if (bonusIndex == -1) {
        const int a = Platform::GetBonusAlreadyGot();
        Log::debug(str(" Platform.GetBonusAlreadyGot() = ", a));
        // The last claimed day, wrapped into one round. With a round of 7, a = 9 gives 2: buttons
        // 0 to 2 show as claimed and the rest as still to come. A negative a gives -1, so no
        // button shows as claimed.
        const int last = a < 0 ? -1 : a % BONUS_ITEM_COUNT;
        for (int i = 0; i < days; ++i)
            setSevenLoadButton(btnSevenLoad[static_cast<size_t>(i)].get(), i > last ? BonusState::Tomorrow : BonusState::Yesterday, i);
        return;
    }
    // The claimable day wraps too: with a round of 7, a count of 9 makes button 2 today's, with 0
    // and 1 claimed and 3 to 6 still to come. OnClickSevenLoad compares against this wrapped
    // index.
    bonusIndex %= BONUS_ITEM_COUNT;
    for (int i = 0; i < days; ++i) {
        const BonusState s = i < bonusIndex ? BonusState::Yesterday : i == bonusIndex ? BonusState::Today : BonusState::Tomorrow;
        setSevenLoadButton(btnSevenLoad[static_cast<size_t>(i)].get(), s, i);
    }
}

void UISevenDayLoad::setSevenLoadButton(UIButton* button, BonusState state, int day) {
    if (!button) return;
    // The table counts days from 1, the buttons from 0.
    std::shared_ptr<SevenDayStruct> row = SevenDayData::getSevenDayData(day + 1);
    if (!row) {
        Log::warning(str("seven-day bonus: day ", day + 1, " has no row in the bonus table; it cannot be claimed"));
        menu::setEnabled(button, false);
        return;
    }
    menu::setSprite(menu::childSprite(button, "gold"), row->rewardType == 1 ? "23" : "24");
    menu::setText(menu::childLabel(button, "Label"), std::to_string(row->rewardNum));
    menu::setActive(menu::child(button, "stateLabel"), state != BonusState::Yesterday);
    menu::setActive(menu::child(button, "state"), state == BonusState::Yesterday);
    menu::setActive(menu::child(button, "shade"), state == BonusState::Tomorrow);
    // A claimed day stays enabled; OnClickSevenLoad is what refuses it.
    menu::setEnabled(button, state != BonusState::Tomorrow);
    if (state == BonusState::Today)
        if (UISprite* bg = menu::childSprite(button, "Background")) bg->setDepth(3);
}

void UISevenDayLoad::OnClickSevenLoad(GameObject* button) {
    const int i = indexOf(btnSevenLoad, button, BONUS_ITEM_COUNT);
    // bonusIndex is -1 when nothing can be claimed, and no button has that index, so each click is
    // refused then.
    if (i < 0 || i != bonusIndex) return;
    std::shared_ptr<SevenDayStruct> row = SevenDayData::getSevenDayData(i + 1);
    if (!row) {
        Log::warning(str("seven-day bonus: day ", i + 1, " has no row in the bonus table; nothing is paid"));
        return;
    }
    // The claim is recorded before anything is paid, and only a recorded claim pays; both are
    // stored as one.
    hv::Commit::Scope change;
    Platform::SetBonusCount();
    // Set before the check, so a second click does nothing whether or not the claim was recorded.
    bonusIndex = -1;
    // The count is read back, so payment depends on the recorded state and not on the call having
    // been made.
    if (!lookIsGetRewrad()) {
        Log::warning(str("seven-day bonus: the claim of day ", i + 1, " could not be recorded; nothing is paid"));
        return;
    }
    if (row->rewardType == 1) GameData::AddGold(row->rewardNum);
    else GameData::AddDiamond(row->rewardNum);
    MenuPanels::refresh(MenuPanel::PlayerInfo);
    setSevenLoadButton(btnSevenLoad[static_cast<size_t>(i)].get(), BonusState::Yesterday, i);
    FlurryRecordControl::FlurryRecord(FlurryTitleID::View, 1, i + 1);
}

void UISevenDayLoad::OnClickExit() {
    destroy(&gameObject());
    MenuPanels::enableUI(MenuPanel::Main);
}

void UISevenDayLoad::Destroy() { MenuPanels::clear(MenuPanel::SevenDayLoad); }
