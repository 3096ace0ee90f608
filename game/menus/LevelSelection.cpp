/*
 * Drives the level selection as two cooperating panels, a frame with paging and menu buttons and a
 * chapter view with five levels and three star chests, plus the dialog that pays a chest. The
 * frame asks UIControlLevel for a new chapter view on each page turn; the view redraws itself from
 * the saved level records. Opening a dialog switches both panels off and closing it switches both
 * on, each passing false to the other so that the calls do not bounce back. Chests are numbered
 * from 1 across all chapters, and that number travels from the view to the dialog through
 * currentStarIndex.
 */
#include "menus/LevelSelection.h"

#include <algorithm>

#include "base/Log.h"
#include "core/Fields.h"
#include "core/Registry.h"
#include "foundation/data/LevelData.h"
#include "foundation/platform/DateTimeControl.h"
#include "foundation/platform/Platform.h"
#include "foundation/platform/TaskControl.h"
#include "foundation/state/GameData.h"
#include "input/Input.h"
#include "menus/MenuWidgets.h"
#include "menus/UIControlLevel.h"
#include "menus/UIPlayerInfo.h"
#include "platform/Application.h"
#include "platform/Commit.h"

using namespace hv;

HV_REGISTER_COMPONENT(UIChangeLevel);
HV_REGISTER_COMPONENT(UILevelChapter);
HV_REGISTER_COMPONENT(UIChapterReward);

namespace {
const bool registered = [] {
    MenuPanelOps frame;
    // Registered with true, so switching the frame through its slot takes the chapter view along.
    frame.enableUI = [](Behaviour& b) { static_cast<UIChangeLevel&>(b).enableUIChangeLevel(true); };
    frame.disableUI = [](Behaviour& b) { static_cast<UIChangeLevel&>(b).disableUIChangeLevel(true); };
    MenuPanels::setOps(MenuPanel::ChangeLevel, frame);
    MenuPanelOps chapter;
    // Refreshing the chapter view is a full redraw from the saved records.
    chapter.refresh = [](Behaviour& b) { static_cast<UILevelChapter&>(b).init(); };
    MenuPanels::setOps(MenuPanel::LevelChapter, chapter);
    return true;
}();

UIControlLevel* factory() { return UIControlLevel::instance(); }

// The level pictures by map name (the level table's mapStr), matched exactly.
const std::map<std::string, std::string>& levelBackgrounds() {
    // Built on first use and kept. Lookup is case sensitive, and a map name that matches no key
    // ends as an empty picture name in levelBackground.
    static const std::map<std::string, std::string> table = {
        {"chengShi_Boss", "ChengShi_YeWan"},         {"chengShi_JianMie_01", "ChengShi_YeWan"},
        {"chengShi_JianMie_02", "ChengShi_BaiTian"}, {"chengShi_ShouHu", "ChengShi_BaiTian"},
        {"chengShi_ZuJi", "ChengShi_BaiTian"},       {"gongChang_Boss", "GongChang_BaiTian"},
        {"gongChang_JianMie_01", "GongChang_WanShang"}, {"gongChang_JianMie_02", "GongChang_WanShang"},
        {"gongChang_ShouHu", "GongChang_BaiTian"},   {"gongChang_ZuJi", "GongChang_BaiTian"},
        {"huoShan_Boss", "HuoShan_BaiTian"},         {"huoShan_JianMie_01", "HuoShan_WanShang"},
        {"huoShan_JianMie_02", "HuoShan_WanShang"},  {"huoShan_Shouhu", "HuoShan_WanShang"},
        {"huoShan_ZuJi", "HuoShan_BaiTian"},         {"shaMo_Boss", "ShaMo_BaiTian"},
        {"shaMo_JianMie_01", "ShaMo_YeWan"},         {"shaMo_JianMie_02", "ShaMo_BaiTian"},
        {"shaMo_ShouHu", "ShaMo_YeWan"},             {"shaMo_ZuJi", "ShaMo_YeWan"},
    };
    return table;
}

const char* const starNames[3] = {"starOne", "starTwo", "starThree"};

// The stars a level shows, and counts towards its chapter's chests: a grade is kept as stored, so
// one past 3 shows three and a negative one none.
int starsShown(const PlayerLevelStruct& level) { return std::clamp(level.grade, 0, 3); }
}  // namespace

// ======================================================================== the frame

UIChangeLevel* UIChangeLevel::instance() { return MenuPanels::get<UIChangeLevel>(MenuPanel::ChangeLevel); }

void UIChangeLevel::fields(Fields& f) {
    f("btnSetting", btnSetting);
    f("btnBackMenu", btnBackMenu);
    f("btnNext", btnNext);
    f("btnFront", btnFront);
    f("btnTask", btnTask);
    f("taskOverHint", taskOverHint);
    f("handHintEulerAngles", handHintEulerAngles);
}

void UIChangeLevel::awake() {
    MenuPanels::set(MenuPanel::ChangeLevel, this);
    menu::bindWithSound(btnSetting.get(), [this] { OnSetting(); });
    menu::bindWithSound(btnBackMenu.get(), [this] { OnBackMenu(); });
    menu::bindWithSound(btnNext.get(), [this] { OnNext(); });
    menu::bindWithSound(btnFront.get(), [this] { OnFront(); });
    menu::bindWithSound(btnTask.get(), [this] { OnTask(); });
    DateTimeControl::init();
}

void UIChangeLevel::start() {
    // The chapter comes from GameData, so the screen reopens on the page last chosen. It has to be
    // read before the chapter view is created from it.
    currentChapterNum = GameData::currentChapterNum;
    if (UIControlLevel* f = factory()) {
        f->createLevelChapter(currentChapterNum);
        f->colseHouseSence();
    }
    // At either end of the chapters the button leading outwards goes off; OnNext and OnFront keep
    // this up while paging.
    if (currentChapterNum == 1) menu::setEnabled(btnFront.get(), false);
    else if (currentChapterNum == countChapterNum) menu::setEnabled(btnNext.get(), false);
    uiPlayerInfo = UIPlayerInfo::createUnder(transform());
    // At most one lesson starts: the second is considered only once the first is marked as done.
    if (GameData::isOverNewPlayerLeadEnterGame == 0) newPlayerLead();
    else if (GameData::isOverNewPlayerLeadEnterLevelTwo == 0) newPlayerLeadEnterLevelTwo();
    menu::setActive(taskOverHint.get(), TaskControl::hasTackOver);
    Platform::ShowFeatureView();
}

void UIChangeLevel::update() {
    // The phone's back key; a desktop's Escape does not leave the level selection.
    if (Application::isMobilePlatform() && Input::getKeyDown(KeyCode::Escape)) OnBackMenu();
}

// Stepping forward leaves the first chapter, so the front button is always switched on again; the
// next button goes off on reaching the last chapter. OnFront mirrors this.
void UIChangeLevel::OnNext() {
    currentChapterNum += 1;
    GameData::setCurrentChapterNum(currentChapterNum);
    if (currentChapterNum >= countChapterNum) {
        currentChapterNum = countChapterNum;
        menu::setEnabled(btnNext.get(), false);
    }
    menu::setEnabled(btnFront.get(), true);
    if (UIControlLevel* f = factory()) f->createLevelChapter(currentChapterNum);
}

void UIChangeLevel::OnFront() {
    currentChapterNum -= 1;
    GameData::setCurrentChapterNum(currentChapterNum);
    if (currentChapterNum <= 1) {
        currentChapterNum = 1;
        menu::setEnabled(btnFront.get(), false);
    }
    menu::setEnabled(btnNext.get(), true);
    if (UIControlLevel* f = factory()) f->createLevelChapter(currentChapterNum);
}

void UIChangeLevel::OnBackMenu() {
    // The screen is torn down only when there is a factory to build the robot house in its place,
    // so the player is not left without a menu.
    if (UIControlLevel* f = factory()) {
        if (UIPlayerInfo* h = uiPlayerInfo.get()) destroy(&h->gameObject());
        destroy(&gameObject());
        f->createRobotHouse();
    }
    Platform::HideFeatureView();
}

void UIChangeLevel::OnSetting() {
    if (UIControlLevel* f = factory()) f->createSetting();
    disableUIChangeLevel(true);
}

void UIChangeLevel::OnTask() {
    disableUIChangeLevel(true);
    if (UIControlLevel* f = factory()) f->createEveryDayTask();
}

// Switches the frame off while a dialog or the briefing lies over it. isSelf tells whether to pass
// the call on: the panel called first passes it with false, and the other stops there.
void UIChangeLevel::disableUIChangeLevel(bool isSelf) {
    menu::setEnabled(btnSetting.get(), false);
    menu::setEnabled(btnBackMenu.get(), false);
    menu::setEnabled(btnTask.get(), false);
    // The paging buttons may already be off at an end chapter, so their state is stored for
    // enableUIChangeLevel to restore. It has to be read before they are switched off, and a second
    // disable without an enable in between would store both as off.
    currentBtnNext = menu::isEnabled(btnNext.get());
    currentBtnFront = menu::isEnabled(btnFront.get());
    menu::setEnabled(btnNext.get(), false);
    menu::setEnabled(btnFront.get(), false);
    if (UIPlayerInfo* h = uiPlayerInfo.get()) h->disableUI();
    // Switches off the component itself, so that update does not take the back key meant for the
    // dialog above.
    setEnabled(false);
    if (isSelf)
        if (UILevelChapter* c = UILevelChapter::instance()) c->disableUILevelChapter(false);
}

void UIChangeLevel::enableUIChangeLevel(bool isSelf) {
    menu::setEnabled(btnSetting.get(), true);
    menu::setEnabled(btnBackMenu.get(), true);
    menu::setEnabled(btnTask.get(), true);
    // Restores the stored state instead of switching on: at chapter 1 the front button stays off
    // after a dialog closes.
    menu::setEnabled(btnNext.get(), currentBtnNext);
    menu::setEnabled(btnFront.get(), currentBtnFront);
    if (UIPlayerInfo* h = uiPlayerInfo.get()) {
        h->enableUI();
        // A closed dialog may have paid or spent money, so the amounts are read again.
        h->init();
    }
    // Claiming a mission in the daily pop-up can change the flag, so the hint is set again on each
    // return.
    menu::setActive(taskOverHint.get(), TaskControl::hasTackOver);
    Platform::ShowFeatureView();
    setEnabled(true);
    if (isSelf)
        if (UILevelChapter* c = UILevelChapter::instance()) c->enableUILevelChapter(false);
}

// Unlocks the first locked level of the shown chapter and gives it three stars, then redraws.
// Missing records are skipped, and with no locked level left it only redraws.
void UIChangeLevel::OnClickOverGame() {
    UILevelChapter* view = UILevelChapter::instance();
    if (!view) return;
    for (const auto& record : view->listPlayerLevels) {
        if (!record || record->isUnlock) continue;
        menu::logFreeGrant("UIChangeLevel.OnClickOverGame", str("level ", record->levelID, " unlocked with three stars"));
        PlayerLevelData::unLockLevel(record, 1);
        PlayerLevelData::AddGrade(record, 3);
        break;
    }
    view->init();
}

void UIChangeLevel::Destroy() { MenuPanels::clear(MenuPanel::ChangeLevel); }

// ======================================================================== the chapter view

UILevelChapter* UILevelChapter::instance() { return MenuPanels::get<UILevelChapter>(MenuPanel::LevelChapter); }

void UILevelChapter::fields(Fields& f) {
    f("btnLevels", btnLevels);
    f("btnStarReward_01", btnStarReward_01);
    f("btnStarReward_02", btnStarReward_02);
    f("btnStarReward_03", btnStarReward_03);
    f("starProcess", starProcess);
    f("titleLabel", titleLabel);
    f("chapterMap", chapterMap);
    f("maxStarProcessLength", maxStarProcessLength);
}

std::string UILevelChapter::levelBackground(const std::string& mapStr) {
    auto it = levelBackgrounds().find(mapStr);
    // An unknown map gives an empty name, not an error; init passes it on to the picture as it is.
    return it == levelBackgrounds().end() ? std::string() : it->second;
}

std::string UILevelChapter::chapterMapSprite(int chapter) {
    static const char* const maps[4] = {"map_city", "map_factory", "map_desert", "map_volcano"};
    // Three chapters share a map: chapter 5 gives 4 / 3 = 1, the factory. The clamp keeps chapters
    // from 13 on at the volcano and a chapter below 1 at the city.
    return maps[std::clamp((chapter - 1) / 3, 0, 3)];
}

int UILevelChapter::chapterStars(const RecordList<PlayerLevelStruct>& records) {
    int stars = 0;
    for (const auto& r : records)
        if (r) stars += starsShown(*r);
    return stars;
}

int UILevelChapter::chapterStars(int chapter) {
    // Levels are numbered straight through, five to a chapter, so chapter 3 starts at level 11.
    return chapterStars(PlayerLevelData::getPlayerLevelChapter(chapter, (chapter - 1) * 5 + 1, 5));
}

// Counts from the saved records instead of the open view, so the chest dialog can check a claim on
// its own. A number outside the table of chests is never reached.
bool UILevelChapter::chestReached(int chestIndex) {
    if (chestIndex < 1 || chestIndex > GameData::CHAPTERREWARDCOUNT) return false;
    // Turns the running number back into chapter and place: chest 8 gives 7 / 3 + 1 = chapter 3
    // and 7 % 3 = 1, the second chest there.
    const int chapter = (chestIndex - 1) / 3 + 1;
    const int k = (chestIndex - 1) % 3;
    return chapterStars(chapter) >= chestStars[k];
}

void UILevelChapter::awake() {
    MenuPanels::set(MenuPanel::LevelChapter, this);
    nCount = static_cast<int>(btnLevels.size());
    for (auto& b : btnLevels) {
        // The handler needs the clicked object, since one method serves all the levels and tells
        // them apart by name; the chests below are told apart by object.
        menu::bind(b.get(), [this](GameObject* go) { OnClickButton(go); });
        menu::addSound(b.get());
    }
    for (auto* chest : {&btnStarReward_01, &btnStarReward_02, &btnStarReward_03})
        menu::bind(chest->get(), [this](GameObject* go) { OnClickStarReward(go); });
    for (auto* chest : {&btnStarReward_01, &btnStarReward_02, &btnStarReward_03}) menu::addSound(chest->get());
    init();
}

// Draws one level from its record, where a missing record counts as locked. Buttons are redrawn in
// place, so the "current" mark is cleared first and set again only on an open level without stars.
void UILevelChapter::dressLevel(UIButton* button, const PlayerLevelStruct* record) {
    if (!button) return;
    menu::setActive(menu::child(button, "current"), false);
    const bool locked = !record || !record->isUnlock;
    menu::setActive(menu::child(button, "lock"), locked);
    menu::setEnabled(button, !locked);
    // The record is read only when the level is open, which also rules out a null record.
    const int earned = locked ? 0 : starsShown(*record);
    if (!locked && earned == 0) menu::setActive(menu::child(button, "current"), true);
    // Each star slot is set either way, so an old star never lingers: two earned stars give
    // "Star", "Star", "Star_DiBan".
    for (int s = 0; s < 3; ++s) menu::setSprite(menu::childSprite(button, starNames[s]), s < earned ? "Star" : "Star_DiBan", true);
}

void UILevelChapter::dressChest(UIButton* chest, int k, int stars) {
    if (!chest) return;
    // Zero-based here, to index the claim array: chapter 3 with k 1 gives 7, the same chest that
    // chestReached knows as number 8.
    const int index = (nChapter - 1) * 3 + k;
    const bool claimed = index >= 0 && index < GameData::CHAPTERREWARDCOUNT &&
                         GameData::chapterRewardObtainState[static_cast<size_t>(index)] == 1;
    const bool reached = stars >= chestStars[k];
    // A claimed chest stays clickable as long as its stars are reached; the dialog then opens and
    // shows "OBTAINED". Only its picture tells it from one still to be claimed.
    menu::setEnabled(chest, reached);
    menu::setSprite(menu::childSprite(chest, "Background"), reached && !claimed ? "GuanKa_XuanZhong_01" : "JiangLi_YiLinQu", true);
}

// Rebuilds the whole page from saved data, so it can be called again after any change; awake, the
// panel refresh and enableUILevelChapter all rely on it.
void UILevelChapter::init() {
    menu::setText(titleLabel.get(), "Chapter " + std::to_string(nChapter));
    menu::setSprite(chapterMap.get(), chapterMapSprite(nChapter));
    // Kept as a member because OnClickButton later picks the chosen level from this same list by
    // button position.
    listPlayerLevels = PlayerLevelData::getPlayerLevelChapter(nChapter, (nChapter - 1) * 5 + 1, 5);
    for (size_t i = 0; i < btnLevels.size(); ++i) {
        UIButton* button = btnLevels[i].get();
        // The list may be shorter than the row of buttons or hold empty entries; both become a
        // null record, and the level is drawn locked.
        const PlayerLevelStruct* record = i < listPlayerLevels.size() ? listPlayerLevels[i].get() : nullptr;
        if (!record && button)
            Log::warning(str("level selection: chapter ", nChapter, " has no saved record for its level ", i + 1,
                             "; the level stays locked"));
        std::string picture;
        if (record)
            if (auto row = LevelData::getLevelData(record->levelID)) picture = levelBackground(row->mapStr);
        menu::setSprite(menu::childSprite(button, "Background"), picture);
        dressLevel(button, record);
    }
    const int stars = chapterStars(listPlayerLevels);
    // 15 is the chapter's full count, five levels with three stars each. Five stars with a length
    // of 200 give 66.67, truncated to 66.
    if (UISprite* bar = starProcess.get()) bar->setWidth(static_cast<int>(stars / 15.0f * maxStarProcessLength));
    dressChest(btnStarReward_01.get(), 0, stars);
    dressChest(btnStarReward_02.get(), 1, stars);
    dressChest(btnStarReward_03.get(), 2, stars);
}

void UILevelChapter::disableUILevelChapter(bool isSelf) {
    for (auto& b : btnLevels) menu::setEnabled(b.get(), false);
    for (auto* chest : {&btnStarReward_01, &btnStarReward_02, &btnStarReward_03}) menu::setEnabled(chest->get(), false);
    if (isSelf)
        if (UIChangeLevel* frame = UIChangeLevel::instance()) frame->disableUIChangeLevel(false);
}

// Redraws instead of switching all buttons on, so locked levels and unreached chests stay off and
// a chest just claimed changes its picture.
void UILevelChapter::enableUILevelChapter(bool isSelf) {
    init();
    if (isSelf)
        if (UIChangeLevel* frame = UIChangeLevel::instance()) frame->enableUIChangeLevel(false);
}

void UILevelChapter::OnClickButton(GameObject* button) {
    for (size_t i = 0; i < btnLevels.size(); ++i) {
        // The name carries the position, counted from 1: "btnLevel3" is entry 2 of the list.
        // Renaming the buttons breaks the choice of level.
        if (!button || button->name() != "btnLevel" + std::to_string(i + 1)) continue;
        if (i >= listPlayerLevels.size() || !listPlayerLevels[i]) {
            Log::warning(str("level selection: ", button->name(), " of chapter ", nChapter, " has no saved record; no briefing opens"));
            return;
        }
        GameData::setCurrentPlayerLevel(listPlayerLevels[i]);
        break;
    }
    // When no name matched, the level chosen earlier still stands in GameData and is the one
    // opened; this stops only when there is none at all.
    if (!GameData::currentPlayerLevel) {
        Log::warning("level selection: no level is chosen; no briefing opens");
        return;
    }
    // Both panels go off before the briefing is created over them.
    disableUILevelChapter(true);
    if (UIControlLevel* f = factory()) f->createLevelStart();
}

void UILevelChapter::OnClickStarReward(GameObject* button) {
    const UIButton* chests[3] = {btnStarReward_01.get(), btnStarReward_02.get(), btnStarReward_03.get()};
    int k = -1;
    for (int i = 0; i < 3; ++i)
        if (button && chests[i] && &chests[i]->gameObject() == button) k = i;
    if (k < 0) return;
    // The inverse of the split in chestReached: chapter 3 with k 1 gives 9 - 2 + 1 = 8. It must be
    // set before the dialog is created, because the dialog copies it on awake.
    currentStarIndex = nChapter * 3 - 2 + k;
    disableUILevelChapter(true);
    if (UIControlLevel* f = factory()) f->createChapterReward();
}

void UILevelChapter::Destroy() { MenuPanels::clear(MenuPanel::LevelChapter); }

// ======================================================================== the chest dialog

UIChapterReward* UIChapterReward::instance() { return MenuPanels::get<UIChapterReward>(MenuPanel::ChapterReward); }

void UIChapterReward::fields(Fields& f) {
    f("btnExit", btnExit);
    f("btnObtain", btnObtain);
    f("moneyType", moneyType);
    f("moneyNum", moneyNum);
}

void UIChapterReward::awake() {
    MenuPanels::set(MenuPanel::ChapterReward, this);
    menu::bindWithSound(btnExit.get(), [this] { OnClickExit(); });
    menu::bindWithSound(btnObtain.get(), [this] { OnClickObtain(); });
    UILevelChapter* view = UILevelChapter::instance();
    // Without a chapter view the number is 0, which belongs to no chest; OnClickObtain rejects it
    // as well.
    currentStarIndex = view ? view->currentStarIndex : 0;
    currentStarAward = StarAwardData::getStarAwardData(currentStarIndex);
    if (!currentStarAward) {
        Log::warning(str("chest dialog: chest ", currentStarIndex, " has no row in the star-award table; nothing can be claimed"));
        menu::setEnabled(btnObtain.get(), false);
        return;
    }
    menu::setText(moneyNum.get(), std::to_string(currentStarAward->moneyNum));
    menu::setSprite(moneyType.get(), currentStarAward->moneyType == 1 ? "gold3" : "diamond_03");
    // Chest numbers start at 1 and the claim array at 0, hence the subtraction.
    if (GameData::chapterRewardObtainState[static_cast<size_t>(currentStarIndex - 1)] == 1) {
        menu::setText(menu::firstLabel(btnObtain.get()), "OBTAINED");
        menu::setEnabled(btnObtain.get(), false);
    }
}

// Pays the chest after checking everything again, since an enabled button alone proves neither the
// stars nor an open claim. The button goes off first, so a second press during the work does
// nothing; on a refusal the dialog stays open with the button off.
void UIChapterReward::OnClickObtain() {
    menu::setEnabled(btnObtain.get(), false);
    const int index = currentStarIndex;
    if (!currentStarAward || index < 1 || index > GameData::CHAPTERREWARDCOUNT) return;
    if (GameData::chapterRewardObtainState[static_cast<size_t>(index - 1)] == 1) return;
    // The stars are counted afresh from the saved records, so the payment does not depend on what
    // the chapter view last drew.
    if (!UILevelChapter::chestReached(index)) {
        Log::warning(str("chest dialog: chest ", index, " is short of its stars; nothing is paid"));
        return;
    }
    // The claim is recorded before the payment, so a chest can never pay twice; both are stored
    // as one.
    hv::Commit::Scope change;
    // The setter takes the chest number counted from 1, unlike the array read above.
    GameData::setChapterRewardObtainState(index, 1);
    if (currentStarAward->moneyType == 1) GameData::AddGold(currentStarAward->moneyNum);
    else GameData::AddDiamond(currentStarAward->moneyNum);
    MenuPanels::clear(MenuPanel::ChapterReward);
    destroy(&gameObject());
    // Comes after the claim and the payment, because it redraws the chests from the claim state
    // and, through the frame, the player's money.
    if (UILevelChapter* view = UILevelChapter::instance()) view->enableUILevelChapter(true);
}

// Leaves the chest unclaimed, so it can be opened again later, and switches both panels back on.
void UIChapterReward::OnClickExit() {
    MenuPanels::clear(MenuPanel::ChapterReward);
    destroy(&gameObject());
    if (UILevelChapter* view = UILevelChapter::instance()) view->enableUILevelChapter(true);
}

// Only frees the slot; it neither destroys the object nor gives the panels below their input back,
// as the two buttons do.
void UIChapterReward::Destroy() { MenuPanels::clear(MenuPanel::ChapterReward); }
