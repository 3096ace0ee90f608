// Level selection: the frame UIChangeLevel (chapter arrows over the twelve chapters, back to the
// hangar, settings, daily missions with a marker for an unclaimed reward, the player header) and
// the chapter view UILevelChapter beside it (the five levels of one chapter with map pictures,
// stars and the current-level marker, the star bar and three chests), which open and close
// together; and the chest dialog UIChapterReward, which pays a chest's gold or diamonds once.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Behaviour.h"
#include "foundation/data/DesignTables.h"
#include "foundation/data/SavedProgress.h"
#include "menus/MenuPanels.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

class UIPlayerInfo;

class UIChangeLevel : public hv::Behaviour {
public:
    static constexpr int countChapterNum = 12;
    static UIChangeLevel* instance();

    hv::Ref<hv::UIButton> btnSetting, btnBackMenu, btnNext, btnFront, btnTask;
    hv::Ref<hv::GameObject> taskOverHint;
    int currentChapterNum = 1;
    hv::Vector3 handHintEulerAngles;
    hv::Ref<hv::GameObject> handHint;
    hv::Ref<UIPlayerInfo> uiPlayerInfo;
    bool currentBtnNext = true;
    bool currentBtnFront = true;

    void disableUIChangeLevel(bool isSelf);
    void enableUIChangeLevel(bool isSelf);

    void OnNext();
    void OnFront();
    void OnBackMenu();
    void OnSetting();
    void OnTask();
    // Unlocks the first locked level of the chapter shown with three stars; bound to no button.
    void OnClickOverGame();
    // The menu tutorial's steps on this screen (menus/MenuTutorial.cpp).
    void newPlayerLead();
    void newPlayerLeadEnterLevelTwo();
    void Destroy();

    void awake() override;
    void start() override;
    void update() override;
    void fields(hv::Fields& f) override;
};

class UILevelChapter : public hv::Behaviour {
public:
    static UILevelChapter* instance();
    // The chapter the view shows; the factory sets it.
    static inline int& nChapter = MenuPanels::levelChapterNumber;
    // Stars needed for chests 1, 2 and 3 of a chapter.
    static constexpr int chestStars[3] = {5, 10, 15};

    std::vector<hv::Ref<hv::UIButton>> btnLevels;  // objects "btnLevel1".."btnLevel5"
    hv::Ref<hv::UIButton> btnStarReward_01, btnStarReward_02, btnStarReward_03;
    hv::Ref<hv::UISprite> starProcess;
    hv::Ref<hv::UILabel> titleLabel;
    hv::Ref<hv::UISprite> chapterMap;  // the setting's map behind the levels
    float maxStarProcessLength = 600.0f;
    int nCount = 0;
    RecordList<PlayerLevelStruct> listPlayerLevels;
    int currentStarIndex = 0;

    // The picture of a level's map, "" for a map name that is not a key (matched exactly).
    static std::string levelBackground(const std::string& mapStr);
    // The chapter map of chapter c (1..12): city, factory, desert, volcano by three chapters.
    static std::string chapterMapSprite(int chapter);
    // Stars of a chapter from its saved records: each level's grade, 0 to 3.
    static int chapterStars(const RecordList<PlayerLevelStruct>& records);
    static int chapterStars(int chapter);
    // Whether chest k (1..3) of its chapter is reached, for chest index 1..36.
    static bool chestReached(int chestIndex);

    // Rebuilds the view for nChapter from the saved records.
    void init();
    void disableUILevelChapter(bool isSelf);
    void enableUILevelChapter(bool isSelf);

    void OnClickButton(hv::GameObject* button);
    void OnClickStarReward(hv::GameObject* button);
    // The menu tutorial's steps on this screen (menus/MenuTutorial.cpp).
    void newPlayerLead();
    void newPlayerLeadEnterLevelTwo();
    void Destroy();

    void awake() override;
    void fields(hv::Fields& f) override;

private:
    void dressLevel(hv::UIButton* button, const PlayerLevelStruct* record);
    void dressChest(hv::UIButton* chest, int k, int stars);
};

class UIChapterReward : public hv::Behaviour {
public:
    static UIChapterReward* instance();

    hv::Ref<hv::UIButton> btnExit, btnObtain;
    hv::Ref<hv::UISprite> moneyType;
    hv::Ref<hv::UILabel> moneyNum;
    std::shared_ptr<StarAwardStruct> currentStarAward;
    int currentStarIndex = 0;  // the chest, 1..36

    void OnClickObtain();
    void OnClickExit();
    void Destroy();

    void awake() override;
    void fields(hv::Fields& f) override;
};
