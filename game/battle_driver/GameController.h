// The driver of a battle scene: wires the scene before its first frame (services, display, level
// and layout, the player's robot and its camera anchors, the first enemy groups, the chip), holds
// the battle paused behind the loading screen, keeps the battle clock, pauses and resumes every
// actor, spawns enemies by groups, time and point triggers, takes the kill reports, decides the
// outcome by level mode exactly once, replays in place and tears the battle down.
#pragma once

#include <string>
#include <vector>

#include "battle_kit/DamageTally.h"
#include "core/Behaviour.h"
#include "core/Template.h"
#include "foundation/data/GameTypes.h"
#include "foundation/state/Singleton.h"
#include "math/Math.h"

namespace hv {
class Camera;
}
class AIControl;
class NPCControl;
class NPCDefense;
class BossControl;
class NPCSnipe;
class SmoothFollowPlayer;

// What the result line says about one finished attempt.
struct BattleResult {
    int level = 0;
    LevelMode mode = LevelMode::WipeOut;
    bool victory = false;
    std::string reason;  // all-destroyed, robot-destroyed, building-destroyed, target-escaped, ...
    float time = 0.0f;   // play time, seconds
    int kills = 0, total = 0;
    int gunHits = 0, laserHits = 0, missileHits = 0;
    float health = 0.0f, fullHealth = 0.0f;
    DamageTally::Taken damage{};  // what took the robot's health, by source

    std::string line() const;
};

class GameController : public hv::Behaviour {
public:
    static GameController* instance() { return instance_.get(); }

    std::vector<hv::Ref<hv::Transform>> snipePath;
    float flySpeedTimes = 5.0f;  // not read
    int levelID = 1;             // not read
    int currentLevelID = 4;
    LevelMode currentLevelMode = LevelMode::WipeOut;
    float endTime = 0.0f;
    float useBlood = 0.0f;
    hv::Ref<hv::Camera> mainCamera;
    hv::Ref<SmoothFollowPlayer> cameraFollow;
    std::vector<hv::Ref<AIControl>> aiCtrl;
    std::vector<hv::Ref<AIControl>> waitTriggerAiCtrl;
    std::vector<hv::Ref<AIControl>> bossCreateAI;
    hv::Ref<NPCDefense> npcDefense;
    hv::Ref<BossControl> bossControl;
    hv::Ref<NPCSnipe> snipeControl;
    hv::Ref<AIControl> aiGunLead, aiMissileLead, aiFireLead;
    int aiCount = 0, hasClearAiCount = 0;  // not used
    bool hasComplete = false;              // not used
    bool isSuccess = false;
    bool isSetComplete = false;
    int rateStar = 1;  // not read
    int hasDestroyBuildNum = 0;
    float mapWidth = 180.0f, mapLength = 180.0f;
    float gameTime = 0.0f;
    float startTime = 0.0f;
    float pauseTime = 0.0f;
    float startPauseTime = 0.0f;
    float finishGameTime = 0.0f;
    bool isWaitPause = false;
    // A pause span is open: set by setPause, closed (added to pauseTime) by the continue or by a
    // completion that waited for the pause panel.
    bool isPaused = false;
    int seaCount = 0;
    float aiTriggerDistance = 20.0f;  // not read
    // Layout enemies (robots and flying units, boss summons excluded) that have reported.
    int layoutReported = 0;
    std::string completeReason;
    // Wiring stopped: the scene lacks what the level needs (logged with the scene and the anchor).
    bool wiringFailed = false;
    // The persistent services a battle needs; each is made when no root object of its name exists.
    std::vector<hv::TemplateRef> serviceTemplates;
    // The shared effect pools given to the scene-effect service when it has none.
    hv::TemplateRef bulletHitPool, laserHitPool, explosionPool, bossDeathExplosionPool;
    hv::TemplateRef barrageHintPool;  // the boss barrage's ground warnings

    // The last finished attempt of the process and how many have finished.
    static inline BattleResult lastResult;
    static inline int resultCount = 0;

    GameController();

    void lockCamera(hv::GameObject* robot);
    void startGame();
    void updatePlayer();
    void setPause();
    void setContinue();
    void setComplete();
    void reset();
    void endGame();
    // Destroys the objects of every enemy in the three lists, which keep their (now empty)
    // entries. Nothing in the battle calls it: the teardown and the replay empty the lists.
    void setFinishGame();
    // The driver's one-step timed sequence: at the end of the current frame, setPause.
    hv::Coroutine StartGamePause();
    void createNewAI();
    void AiTriggerTime(float triggerTime);
    void AiTriggerPoint(int triggerPointID);
    void createThisAI(int aiID, hv::Vector3 position);
    void OnSeaAI(AIControl* aiControl);
    void SuccessOrLose();
    // The robot's death report: lost, unless the battle has already ended.
    void robotLost();
    // Seconds of play of this attempt, without the loading hold and every pause (one held while
    // the battle ended included): up to the completion once the battle has ended, else up to now.
    // The result line reads it; the victory panel's goal time counts the loading hold.
    float playTime() const;

    // Caps on simultaneous enemies by quality: time-trigger release, boss call-in.
    static int timeTriggerCap(Quality q);
    static int callInCap(Quality q);
    // Robots and flying units in the running level's layout.
    int layoutFighterCount() const;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void fields(hv::Fields& f) override;

private:
    void wire();
    void ensureServices();
    bool checkArena();
    void hideModePieces();
    bool spawnGroupAllowed() const;
    void finish(bool success, const char* reason);
    void logResult();
    void closePauseSpan();
    void release(AIControl* ai);
    void destroyEnemies();

    static inline InstanceSlot<GameController> instance_;
};
