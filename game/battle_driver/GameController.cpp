/*
 * Runs one battle from wiring to result. wire sets up services, level, robot, camera and the first
 * enemy group in an order where later steps use what earlier ones made, then leaves the battle
 * paused until startGame. Kill reports reach OnSeaAI, which counts them, has SuccessOrLose judge
 * the outcome and may call in the next group. Enemies that wait for a time or a point sit in
 * waitTriggerAiCtrl and move to aiCtrl on release. finish and setComplete close the battle and log
 * it; reset replays the level with the same robot, and endGame takes the battle down.
 */
#include "battle_driver/GameController.h"

#include <algorithm>
#include <cstdio>

#include "battle/LockAimDetect.h"
#include "battle/RobotControl.h"
#include "battle/SmoothFollowPlayer.h"
#include "battle/SpecialEquipControl.h"
#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/BattleStats.h"
#include "battle_kit/DamageTally.h"
#include "battle_kit/PlayDisplay.h"
#include "battle_kit/Sounds.h"
#include "battle_kit/WeaponRecycleAll.h"
#include "core/Engine.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "base/Log.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "enemies/AIControl.h"
#include "enemies/BossControl.h"
#include "enemies/arena/ArenaCheck.h"
#include "enemies/NPCDefense.h"
#include "enemies/NPCSnipe.h"
#include "enemies/NewPlayerLeadAIMove.h"
#include "foundation/data/Saturating.h"
#include "foundation/data/AILevelData.h"
#include "foundation/state/GameData.h"
#include "foundation/state/GlobalData.h"
#include "foundation/data/LevelData.h"
#include "foundation/scene/NewGameObject.h"
#include "foundation/scene/PlayMusicControl.h"
#include "foundation/scene/SenceControl.h"
#include "foundation/scene/SenceEffectControl.h"
#include "foundation/platform/TaskControl.h"
#include "platform/Application.h"
#include "render/Camera.h"

using namespace hv;

HV_REGISTER_COMPONENT(GameController);

namespace {
// Fills the battle kit's slots during static initialisation, so the kit can reach the driver
// without including it. The controller is looked up inside each call, so without one the hooks do
// nothing or answer false, 0 or nullptr.
const bool registered = [] {
    BattleKitHooks::updatePlayer = [] {
        if (GameController* g = GameController::instance()) g->updatePlayer();
    };
    BattleKitHooks::robotLost = [] {
        if (GameController* g = GameController::instance()) g->robotLost();
    };
    BattleKitHooks::onSeaAI = [](NPCControl* n) {
        // The kit reports through its base type; the cast gives null for an NPCControl of another
        // kind, which is then ignored.
        if (GameController* g = GameController::instance())
            if (auto* ai = dynamic_cast<AIControl*>(n)) g->OnSeaAI(ai);
    };
    BattleKitHooks::successOrLose = [] {
        if (GameController* g = GameController::instance()) g->SuccessOrLose();
    };
    BattleKitHooks::aiTriggerPoint = [](int id) {
        if (GameController* g = GameController::instance()) g->AiTriggerPoint(id);
    };
    BattleKitHooks::createThisAI = [](int id, Vector3 p) {
        if (GameController* g = GameController::instance()) g->createThisAI(id, p);
    };
    BattleKitHooks::isSetComplete = [] {
        GameController* g = GameController::instance();
        return g && g->isSetComplete;
    };
    BattleKitHooks::lockCandidates = [](std::vector<NPCControl*>& out) {
        GameController* g = GameController::instance();
        if (!g) return;
        for (Ref<AIControl>& r : g->aiCtrl)
            if (AIControl* a = r.get()) out.push_back(a);
        // hideModePieces may have switched the boss off for this mode, so an inactive one is no
        // target. Enemies from aiCtrl are offered without this test.
        if (BossControl* b = g->bossControl.get(); b && b->gameObject().activeInHierarchy()) out.push_back(b);
        if (NPCSnipe* s = g->snipeControl.get(); s && s->gameObject().activeInHierarchy()) out.push_back(s);
    };
    BattleKitHooks::bossNode = []() -> Transform* {
        GameController* g = GameController::instance();
        BossControl* b = g ? g->bossControl.get() : nullptr;
        return b ? &b->transform() : nullptr;
    };
    BattleKitHooks::cameraShake = [] {
        GameController* g = GameController::instance();
        if (SmoothFollowPlayer* cam = g ? g->cameraFollow.get() : nullptr) cam->startShake();
    };
    BattleKitHooks::levelMode = [] {
        GameController* g = GameController::instance();
        return g ? static_cast<int>(g->currentLevelMode) : 0;
    };
    BattleKitHooks::defenseCameraPosition = []() -> Transform* {
        GameController* g = GameController::instance();
        NPCDefense* d = g ? g->npcDefense.get() : nullptr;
        return d ? d->cameraPosition.get() : nullptr;
    };
    BattleKitHooks::defenseCenter = []() -> Transform* {
        GameController* g = GameController::instance();
        NPCDefense* d = g ? g->npcDefense.get() : nullptr;
        return d && d->gameObject().activeInHierarchy() ? d->center.get() : nullptr;
    };
    BattleKitHooks::defenseAddBlood = [](float percent) {
        GameController* g = GameController::instance();
        NPCDefense* d = g ? g->npcDefense.get() : nullptr;
        if (!d || !d->gameObject().activeInHierarchy()) return false;
        d->setAddNPCDefenseBlood(percent);
        return true;
    };
    return true;
}();

const char* modeName(LevelMode m) {
    switch (m) {
        case LevelMode::WipeOut: return "wipeout";
        case LevelMode::Defense: return "defense";
        case LevelMode::Snipe: return "snipe";
        case LevelMode::Boss: return "boss";
    }
    return "unknown";
}

// The model path holds the template number as text. stoi reads the leading digits, so "12a" gives
// 12; text without a number, or one too large for an int, throws and becomes 0.
int templateNumber(const AIStruct& row) {
    try {
        return std::stoi(row.aiModelPath);
    } catch (const std::exception&) {
        return 0;
    }
}

template <class T>
void destroyAll(std::vector<Ref<T>>& list) {
    // Destroys the whole game object, not just the component. References whose object is already
    // gone give null and are skipped.
    for (Ref<T>& r : list)
        if (T* c = r.get()) destroy(&c->gameObject());
    list.clear();
}

template <class T>
void destroyIfPresent(Ref<T>& r) {
    if (T* c = r.get()) destroy(&c->gameObject());
    r = nullptr;
}

LockAimDetect* lockOn() { return LockAimDetect::Instance(); }
void rebuildLock() {
    if (LockAimDetect* l = lockOn()) l->init();
}
}  // namespace

std::string BattleResult::line() const {
    // snprintf stops at the buffer's size, so a very long reason shortens the line instead of
    // running past the end. The damage shares are appended afterwards as a string and have no such
    // limit.
    char buf[320];
    std::snprintf(buf, sizeof buf,
                  "battle result: level=%d mode=%s outcome=%s reason=%s time=%.2f kills=%d/%d hits=gun:%d,laser:%d,missile:%d "
                  "health=%d/%d damage=",
                  level, modeName(mode), victory ? "victory" : "defeat", reason.empty() ? "none" : reason.c_str(), time, kills,
                  total, gunHits, laserHits, missileHits, static_cast<int>(health + 0.5f), static_cast<int>(fullHealth + 0.5f));
    return buf + DamageTally::shares(damage);
}

GameController::GameController() {
    serviceTemplates = {TemplateRef("services/UIRoot"), TemplateRef("services/BattleCamera"),
                        TemplateRef("services/LockAimDetect"), TemplateRef("services/WeaponRecycleAll")};
    bulletHitPool = TemplateRef("effects/BulletHitPool");
    laserHitPool = TemplateRef("effects/LaserHitPool");
    explosionPool = TemplateRef("effects/ExplosionPool");
    bossDeathExplosionPool = TemplateRef("effects/BossDeathExplosionPool");
    barrageHintPool = TemplateRef("effects/BarrageHintPool");
}

void GameController::fields(Fields& f) {
    f("snipePath", snipePath);
    f("mapWidth", mapWidth);
    f("mapLength", mapLength);
    f("serviceTemplates", serviceTemplates);
    f("bulletHitPool", bulletHitPool);
    f("laserHitPool", laserHitPool);
    f("explosionPool", explosionPool);
    f("bossDeathExplosionPool", bossDeathExplosionPool);
    f("barrageHintPool", barrageHintPool);
}

void GameController::awake() {
    instance_.take(this);
    Application::setTargetFrameRate(45);
    // invoke and cancelInvoke find the delayed spawn by this name, so the strings have to match.
    bindInvoke("createNewAI", [this] { createNewAI(); });
}

void GameController::onDestroy() { instance_.release(this); }

void GameController::start() { wire(); }

// ---- services

void GameController::ensureServices() {
    Engine* engine = Engine::instance();
    // A service is created only if no scene root has its prototype's name, so one that is still
    // there from an earlier scene isn't doubled. A root that is being destroyed doesn't count as
    // present.
    for (const TemplateRef& t : serviceTemplates) {
        GameObject* proto = t.prototype();
        if (!proto) continue;  // the template reference logged the problem
        bool present = false;
        if (engine)
            for (Transform* root : engine->roots())
                if (root->gameObject().name() == proto->name() && !root->gameObject().isDestroying()) present = true;
        if (!present) instantiate(t);
    }
    SenceEffectControl* effects = SenceEffectControl::Instance();
    if (!effects) {
        Log::errorOnce("scene effects", "battle: no scene-effect service (SenceEffectControl); hits and explosions are not shown");
        return;
    }
    auto pool = [&](Ref<EffectPool>& slot, const TemplateRef& t) {
        // A filled slot is kept, so wiring again adds no second pool. New pools become children of
        // the effect service's object.
        if (slot || t.empty()) return;
        if (GameObject* go = instantiate(t, &effects->transform())) slot = go->getComponent<EffectPool>();
    };
    pool(effects->bulletEffect, bulletHitPool);
    pool(effects->laserEffect, laserHitPool);
    pool(effects->missileEffect, explosionPool);
    pool(effects->bossDeathEffectControl, bossDeathExplosionPool);
    pool(effects->barrageMissileHint, barrageHintPool);
}

// Runs after the mode is known and before a robot or an enemy is created. Every missing anchor is
// logged, not just the first, and wiringFailed then makes startGame and reset return at once.
bool GameController::checkArena() {
    std::vector<std::string> missing = ArenaCheck::missingAnchors(currentLevelMode);
    if (missing.empty()) return true;
    for (const std::string& m : missing) Log::error(str("level ", currentLevelID, ": ", m, "; the battle does not start"));
    wiringFailed = true;
    return false;
}

// ---- wiring

void GameController::wire() {
    // Comes first because the effect service, the follow camera and others looked up below may
    // have been created by it.
    ensureServices();
    pauseTime = 0.0f;
    BattleKitHooks::call(BattleKitHooks::resetPausePanelTime);
    BattleStats::reset();
    DamageTally::reset();
    if (SenceEffectControl* e = SenceEffectControl::Instance()) e->setMatMobileDiffue();
    BattleKitHooks::call(BattleKitHooks::setHangarOverlayActive, false);
    BattleKitHooks::call(BattleKitHooks::createPlay);
    GameData::startGameTime = BattleClock::now();
    // A missing follow camera is logged but doesn't stop the battle: lockCamera, the intro and the
    // shake then have nothing to act on.
    cameraFollow = SmoothFollowPlayer::instance();
    mainCamera = cameraFollow ? cameraFollow->getComponent<Camera>() : Camera::main();
    if (SmoothFollowPlayer* cam = cameraFollow.get()) cam->setEnabled(true);
    else Log::errorOnce("follow camera", "battle: no follow camera (SmoothFollowPlayer) on the main camera");
    const PlayerLevelStruct* chosen = GameData::currentPlayerLevel.get();
    currentLevelID = chosen ? chosen->levelID : 1;
    if (PlayMusicControl* m = PlayMusicControl::Instance()) m->PlayMusic();
    // The layout has to be loaded before the mode is read from it, and the mode before the arena
    // check, which depends on it. With no chosen level, level 1 is loaded.
    if (!LeveLControl::init(currentLevelID)) {
        Log::error(str("level ", currentLevelID, ": its layout cannot be read; the battle does not start"));
        wiringFailed = true;
        return;
    }
    AILevelData::init();
    currentLevelMode = LeveLControl::m_level ? LeveLControl::m_level->currentLevelMode : LevelMode::WipeOut;
    if (!checkArena()) return;

    const PlayerRobotStruct* robotRecord = GameData::currentPlayerRobot.get();
    NewGameObject* factory = NewGameObject::Instance();
    GameObject* robot = factory && robotRecord ? factory->createPlayerRobot(robotRecord->groupID) : nullptr;
    if (!robot) {
        Log::error(str("level ", currentLevelID, ": no player robot template for group ", robotRecord ? robotRecord->groupID : 0,
                       "; the battle does not start"));
        wiringFailed = true;
        return;
    }
    // The camera anchors are children of the robot, so this has to wait until the robot exists.
    lockCamera(robot);
    if (RobotControl* r = RobotControl::instance()) r->init();
    BattleKitHooks::call(BattleKitHooks::displayInit);
    if (spawnGroupAllowed()) createNewAI();
    int levelID = chosen ? chosen->levelID : currentLevelID;
    if (levelID == 3) BattleKitHooks::call(BattleKitHooks::setHintInfo, PlayHintType::DefenseLevel);
    if (levelID == 5) BattleKitHooks::call(BattleKitHooks::setHintInfo, PlayHintType::BossLevel);
    if (levelID == 8) BattleKitHooks::call(BattleKitHooks::setHintInfo, PlayHintType::SnipeLevel);
    // createNewAI does this too, but it may have been held back just above.
    hideModePieces();
    finishGameTime = 240.0f;
    // Taken after the loading and spawning above, so that work doesn't count as play time.
    startTime = BattleClock::now();
    // Needs the robot and the first group, since the chip's bonus may go to the robot and to the
    // building created above.
    SpecialEquipControl::init();
    startCoroutine(StartGamePause());
}

// Holds the first group back only on level 1 while the walk lesson is unfinished. Without a chosen
// level the group is spawned.
bool GameController::spawnGroupAllowed() const {
    const PlayerLevelStruct* chosen = GameData::currentPlayerLevel.get();
    return !(chosen && chosen->levelID == 1 && GameData::isOverNewPlayerLeadWalk == 0);
}

// Wipe-out and snipe battles hide both pieces, and empty slots are skipped. Hiding a piece also
// takes it out of setPause, setContinue and the lock candidates, which test whether it is active.
void GameController::hideModePieces() {
    auto hide = [](auto& ref) {
        if (auto* c = ref.get()) c->gameObject().setActive(false);
    };
    if (currentLevelMode == LevelMode::Defense) {
        hide(bossControl);
    } else if (currentLevelMode == LevelMode::Boss) {
        hide(npcDefense);
    } else {
        hide(npcDefense);
        hide(bossControl);
    }
}

// Hands the robot's anchors to the camera and then lets it take its starting place. A missing
// anchor is passed on as null; the camera's init gives up for any of them but cameraFlyPos, which
// it doesn't read.
void GameController::lockCamera(GameObject* robot) {
    SmoothFollowPlayer* cam = cameraFollow.get();
    if (!robot || !cam) return;
    Transform& t = robot->transform();
    auto anchor = [&](const char* name) -> Transform* {
        Transform* a = t.find(str("shangShen/", name));
        if (!a) Log::errorOnce(str("anchor ", robot->name(), name), str("robot ", robot->name(), ": no camera anchor shangShen/", name));
        return a;
    };
    cam->cameraNormalPos = anchor("cameraNormalPos");
    cam->cameraFlyPos = anchor("cameraFlyPos");
    cam->cameraDir = anchor("cameraDir");
    cam->cameraDirToPlayer = anchor("cameraDirToPlayer");
    cam->init();
}

// Pauses the battle at the end of the wiring frame. The wait until startGame goes into pauseTime
// through setContinue, so it isn't counted as play time.
Coroutine GameController::StartGamePause() {
    co_await endOfFrame();
    setPause();
}

void GameController::startGame() {
    if (wiringFailed) return;
    if (SmoothFollowPlayer* cam = cameraFollow.get()) cam->InitCameraPosition();
    setContinue();
}

// ---- clock

void GameController::updatePlayer() {
    // Start 100, now 125 and 5 seconds of pauses give a gameTime of 20.
    gameTime = BattleClock::now() - startTime - pauseTime;
    int whole = static_cast<int>(gameTime);
    // True for the whole second, from 20.0 up to just below 21, so the trigger runs on each call
    // in that second with the same value 20. That does no harm to the count: a released enemy has
    // left the waiting list, and the cap is checked anew.
    if (whole % 10 == 0) AiTriggerTime(static_cast<float>(whole));
}

// ---- pause and continue

void GameController::setPause() {
    // Opens the paused span that closePauseSpan later adds to pauseTime. Enemies in
    // waitTriggerAiCtrl are left out, since their objects are inactive until release.
    startPauseTime = BattleClock::now();
    isPaused = true;
    for (Ref<AIControl>& r : aiCtrl)
        if (AIControl* a = r.get()) a->setPause();
    if (BossControl* b = bossControl.get(); b && b->gameObject().activeInHierarchy()) b->setPause();
    if (NPCDefense* d = npcDefense.get(); d && d->gameObject().activeInHierarchy()) d->setPause();
    if (NPCSnipe* s = snipeControl.get()) s->setPause();
    if (RobotControl* r = RobotControl::instance()) {
        r->setPause();
        r->setEnabled(false);
    }
    BattleKitHooks::call(BattleKitHooks::displayDisableUI);
    if (PlayDisplay* d = PlayDisplay::instance()) d->setEnabled(false);
}

void GameController::setContinue() {
    // Once the battle is decided, going on would switch the robot and the enemies back on behind
    // the result.
    if (isSetComplete) return;
    closePauseSpan();
    for (Ref<AIControl>& r : aiCtrl)
        if (AIControl* a = r.get()) {
            // A dying enemy isn't enabled again, but setContinue still reaches it, so what
            // setPause did to it can be undone. The robot is handled differently: after its death
            // it gets neither call.
            if (!a->hasDeath) a->setEnabled(true);
            a->setContinue();
        }
    if (BossControl* b = bossControl.get(); b && b->gameObject().activeInHierarchy()) {
        if (!b->hasDeath) b->setEnabled(true);
        b->setContinue();
    }
    if (NPCDefense* d = npcDefense.get(); d && d->gameObject().activeInHierarchy()) {
        if (!d->hasDeath) d->setEnabled(true);
        d->setContinue();
    }
    if (NPCSnipe* s = snipeControl.get()) {
        if (!s->hasDeath) s->setEnabled(true);
        s->setContinue();
    }
    if (RobotControl* r = RobotControl::instance(); r && !r->hasDeath) {
        r->setEnabled(true);
        r->setContinue();
    }
    BattleKitHooks::call(BattleKitHooks::displayEnableUI);
    if (PlayDisplay* d = PlayDisplay::instance()) d->setEnabled(true);
}

// isPaused makes sure a span is added only once, though both setContinue and setComplete call
// this. A pause from 30 to 42 adds 12 seconds.
void GameController::closePauseSpan() {
    if (!isPaused) return;
    pauseTime += BattleClock::now() - startPauseTime;
    isPaused = false;
}

float GameController::playTime() const {
    // A running pause isn't in pauseTime yet, so time is measured up to its start. isWaitPause
    // means that setComplete has put off its work and endTime isn't set, so a decided battle is
    // still measured like a running one.
    const float until = isSetComplete && !isWaitPause ? endTime : (isPaused ? startPauseTime : BattleClock::now());
    return std::max(0.0f, until - startTime - pauseTime);
}

// ---- completion

void GameController::finish(bool success, const char* reason) {
    if (isSetComplete) return;  // the first outcome stands
    isSuccess = success;
    completeReason = reason;
    setComplete();
}

void GameController::robotLost() { finish(false, "robot-destroyed"); }

// May need two calls. With the pause panel open, the first call only marks the battle as decided
// and sets isWaitPause; a later call gets past the first test because of that flag and does the
// rest. After that, further calls return at once.
void GameController::setComplete() {
    if (isSetComplete && !isWaitPause) return;
    isSetComplete = true;
    // A group that was called in but hasn't appeared yet must not arrive after the outcome.
    cancelInvoke("createNewAI");
    if (BattleKitHooks::pausePanelOpen()) {
        isWaitPause = true;
        return;
    }
    isWaitPause = false;
    RobotControl* robot = RobotControl::instance();
    if (robot) {
        float full = robot->m_player ? robot->m_player->bloodNum + robot->m_player->shieldNum : robot->maxBloodNum + robot->maxShieldNum;
        // Blood and shield are taken together: 100 + 50 when full and 30 + 0 left give 120 used.
        // The player's record supplies the full values if there is one, otherwise the robot's
        // maxima do.
        useBlood = full - (robot->currentBloodNum + robot->currentShieldNum);
    }
    // A pause held while the battle ended is over now: its span is no play time.
    closePauseSpan();
    // Has to be set before logResult, because playTime now measures up to endTime.
    endTime = BattleClock::now();
    stopAllCoroutines();
    if (robot) {
        robot->isFireEmitter = false;
        robot->stopFireEmitter();
        robot->setEnabled(false);
    }
    battleSound::stop(SoundID::RobotWalk);
    if (SmoothFollowPlayer* cam = cameraFollow.get()) cam->setEnabled(false);
    BattleKitHooks::call(BattleKitHooks::displayDisableUI);
    logResult();
    if (isSuccess)
        BattleKitHooks::call(BattleKitHooks::createPlaySuccess);
    else
        BattleKitHooks::call(BattleKitHooks::createPlayFail);
}

void GameController::logResult() {
    BattleResult r;
    r.level = currentLevelID;
    r.mode = currentLevelMode;
    r.victory = isSuccess;
    r.reason = completeReason;
    r.time = playTime();
    // Both numbers cover the layout's fighters only, so enemies called in during the fight don't
    // push the kills above the total.
    r.kills = layoutReported;
    r.total = layoutFighterCount();
    r.gunHits = BattleStats::gunHits;
    r.laserHits = BattleStats::laserHits;
    r.missileHits = BattleStats::missileHits;
    r.damage = DamageTally::taken();
    if (RobotControl* robot = RobotControl::instance()) {
        r.health = robot->currentBloodNum;
        r.fullHealth = robot->maxBloodNum;
    }
    lastResult = r;
    ++resultCount;
    Log::info(r.line());
}

// Counts the robots and flyers of the whole layout, spawned or not, so a pause between two groups
// can't look like a victory. Buildings, bosses and snipe targets add 0, as the comparison is added
// as 0 or 1.
int GameController::layoutFighterCount() const {
    const LevelStruct* level = LeveLControl::m_level.get();
    if (!level) return 0;
    int n = 0;
    for (int id : level->aiID) {
        int nature = AIData::getAiModelID(id);
        n += nature == static_cast<int>(AINature::Robot) || nature == static_cast<int>(AINature::flyNPC);
    }
    return n;
}

// ---- replay and teardown

void GameController::destroyEnemies() {
    // These enemies are also held in aiCtrl, whose objects are destroyed next, so here it is
    // enough to drop the references.
    bossCreateAI.clear();
    destroyAll(aiCtrl);
    destroyAll(waitTriggerAiCtrl);
    destroyIfPresent(bossControl);
    destroyIfPresent(npcDefense);
    destroyIfPresent(snipeControl);
}

void GameController::reset() {
    if (wiringFailed) return;
    cancelInvoke("createNewAI");
    destroyEnemies();
    // createNewAI spawns the ids in m_appearGroup, so the group data is reset before it runs. The
    // old enemies are gone by then, and their slots are free for the new building, boss and snipe
    // target.
    AILevelData::reset();
    layoutReported = 0;
    if (spawnGroupAllowed()) createNewAI();
    // Follows createNewAI, which makes the building that receives the bonus.
    SpecialEquipControl::onReplay();
    if (RobotControl* r = RobotControl::instance()) {
        if (!r->gameObject().activeSelf()) r->gameObject().setActive(true);
        r->reset();
        r->setEnabled(true);
    }
    BattleKitHooks::call(BattleKitHooks::displayEnableUI);
    if (PlayDisplay* d = PlayDisplay::instance()) d->setEnabled(true);
    rebuildLock();
    if (SmoothFollowPlayer* cam = cameraFollow.get()) {
        cam->setEnabled(true);
        cam->stopAllCoroutines();
        // The intro was stopped just above and can no longer clear the flag. InitCameraPosition
        // sets it again if the mode has an intro.
        cam->isInitGuide = false;
        cam->InitCameraPosition();
    }
    isSuccess = false;
    isSetComplete = false;
    isWaitPause = false;
    isPaused = false;
    completeReason.clear();
    hasDestroyBuildNum = 0;
    seaCount = 0;
    // The old pauses belong to the old startTime; kept, they would be subtracted from the new
    // run's time.
    pauseTime = 0.0f;
    startTime = BattleClock::now();
    BattleStats::reset();
    DamageTally::reset();
    BattleKitHooks::call(BattleKitHooks::resetPausePanelTime);
}

void GameController::endGame() {
    cancelInvoke("createNewAI");
    // The camera behaviour is only switched off, since the object outlives the battle; the robot
    // and the display are destroyed further down.
    if (SmoothFollowPlayer* cam = cameraFollow.get()) cam->setEnabled(false);
    if (WeaponRecycleAll* k = WeaponRecycleAll::Instance()) k->DestroyAll();
    if (SenceEffectControl* e = SenceEffectControl::Instance()) e->recycleAll();
    if (PlayDisplay* d = PlayDisplay::instance()) d->setEnabled(false);
    destroyEnemies();
    RobotControl* robot = RobotControl::instance();
    if (robot) robot->setEnabled(false);
    battleSound::stopAll();
    if (robot) destroy(&robot->gameObject());
    if (PlayDisplay* d = PlayDisplay::instance()) destroy(&d->gameObject());
    rebuildLock();
}

void GameController::setFinishGame() {
    for (std::vector<Ref<AIControl>>* list : {&aiCtrl, &waitTriggerAiCtrl, &bossCreateAI})
        for (Ref<AIControl>& r : *list)
            if (AIControl* a = r.get()) destroy(&a->gameObject());
}

// ---- spawning

void GameController::createNewAI() {
    // Enemies that have reported are gone; the living and the dying stay.
    aiCtrl.erase(std::remove_if(aiCtrl.begin(), aiCtrl.end(),
                                [](Ref<AIControl>& r) {
                                    AIControl* a = r.get();
                                    if (!a) return true;
                                    if (!a->hasReported) return false;
                                    // remove_if applies its test exactly once to each element, so
                                    // the object is destroyed once. hasReported means its kill has
                                    // already been counted, so nothing is lost for the outcome.
                                    destroy(&a->gameObject());
                                    return true;
                                }),
                 aiCtrl.end());
    const LevelStruct* level = LeveLControl::m_level.get();
    NewGameObject* factory = NewGameObject::Instance();
    if (!level || !factory) {
        Log::errorOnce("spawn", "battle: no level or no object-template factory; no enemy is spawned");
        return;
    }
    for (int levelAiID : AILevelData::m_appearGroup) {
        // Layout ids start at 1, so id 3 reads index 2. Id 0 would wrap round to a huge index,
        // which the test for < 1 rejects first. The columns tested here are all read further down
        // without another check.
        size_t p = static_cast<size_t>(levelAiID - 1);
        if (levelAiID < 1 || p >= level->aiID.size() || p >= level->spawnPosition.size() || p >= level->spawnRotation.size() ||
            p >= level->selfGroup.size() || p >= level->waitSeaGroup.size() || p >= level->triggerTime.size()) {
            Log::errorOnce(str("layout entry ", currentLevelID, "/", levelAiID),
                           str("level ", currentLevelID, ": enemy ", levelAiID, " is not in the layout"));
            continue;
        }
        std::shared_ptr<AIStruct> row = AIData::getAIData(level->aiID[p]);
        if (!row) {
            Log::errorOnce(str("AI row ", level->aiID[p]), str("level ", currentLevelID, ": AI id ", level->aiID[p], " is not in GameData/AIData"));
            continue;
        }
        int number = templateNumber(*row);
        GameObject* go = nullptr;
        switch (static_cast<AINature>(row->aiModelID)) {
            case AINature::Robot: go = factory->createAIRobots(number); break;
            case AINature::flyNPC: go = factory->createFlyNPC(number); break;
            case AINature::DefenceNPC: go = factory->createNPCDefense(number); break;
            case AINature::BossNPC:
                Log::debug(str(number));
                go = factory->createNPCBoss(number);
                break;
            case AINature::SnipeNPC: go = factory->createNpcSnipe(number); break;
            default: break;
        }
        if (!go) {
            Log::errorOnce(str("enemy template ", row->aiModelID, "/", number),
                           str("level ", currentLevelID, ": no enemy template ", number, " of kind ", row->aiModelID));
            continue;
        }
        // The building, the boss and the snipe target each fill the driver's one slot for them.
        auto adopt = [&]<class T>(Ref<T>& slot) {
            // Id and pose are written before init, so that init finds them in place. A new piece
            // replaces whatever the slot referred to.
            T* piece = go->getComponent<T>();
            if (!piece) return;
            slot = piece;
            piece->m_aiID = level->aiID[p];
            piece->originPosition = level->spawnPosition[p];
            piece->originEulerAngles = level->spawnRotation[p];
            piece->init();
        };
        // continue goes on with the next layout entry, so these three kinds skip the AIControl
        // part below; break only leaves the switch.
        switch (static_cast<AINature>(row->aiModelID)) {
            case AINature::DefenceNPC: adopt(npcDefense); continue;
            case AINature::BossNPC: adopt(bossControl); continue;
            case AINature::SnipeNPC: adopt(snipeControl); continue;
            default: break;
        }
        AIControl* ai = go->getComponent<AIControl>();
        if (!ai) {
            Log::errorOnce(str("AIControl ", go->name()), str("enemy template ", go->name(), " has no AIControl"));
            destroy(go);
            continue;
        }
        ai->aiIdInData = level->aiID[p];
        ai->originPosition = level->spawnPosition[p];
        ai->originEluerAngles = level->spawnRotation[p];
        // This column may be shorter than the others; the group's own id then stands in.
        ai->m_levelAiID = level->levelAiID.size() > p ? level->levelAiID[p] : levelAiID;
        // A nonzero selfGroup fights at once. The others are parked, disabled and inactive, and
        // get their init only in release.
        if (level->selfGroup[p] != 0) {
            aiCtrl.emplace_back(ai);
            ai->init();
        } else {
            ai->currentTriggerType = static_cast<AITriggerType>(level->waitSeaGroup[p]);
            // Holds seconds for a TimeTrigger and the number of the point for a PointTrigger.
            ai->triggerTime = static_cast<float>(level->triggerTime[p]);
            ai->setEnabled(false);
            go->setActive(false);
            waitTriggerAiCtrl.emplace_back(ai);
        }
    }
    // The first battle's lessons wait for their targets.
    const PlayerLevelStruct* chosen = GameData::currentPlayerLevel.get();
    bool lessons = GameData::isOverNewPlayerLeadGun == 0 || GameData::isOverNewPlayerLeadMissile == 0 ||
                   GameData::isOverNewPlayerLeadFire == 0;
    if (lessons && chosen && chosen->levelID == 1) {
        // The first unfinished lesson, in the order gun, missile, fire, decides what happens to
        // the enemies. Each living one is put at height 1 and switched off, and only the fire
        // lesson switches it on again. With several enemies, the lead reference ends on the last
        // one.
        for (Ref<AIControl>& r : aiCtrl) {
            AIControl* a = r.get();
            if (!a || a->hasDeath) continue;
            Vector3 pos = a->transform().position();
            a->transform().setPosition({pos.x, 1.0f, pos.z});
            a->setEnabled(false);
            if (GameData::isOverNewPlayerLeadGun == 0) {
                aiGunLead = a;
                // Weakened for the gun lesson: a maximum of 500 leaves 200 blood, and no shield.
                a->currentBloodNum = a->maxBloodNum * 0.4f;
                a->currentShieldNum = 0.0f;
            } else if (GameData::isOverNewPlayerLeadMissile == 0) {
                aiMissileLead = a;
                if (NewPlayerLeadAIMove* mover = NewPlayerLeadAIMove::Instance()) mover->StartMove(a);
            } else {
                a->setEnabled(true);
                aiFireLead = a;
            }
        }
    }
    BattleKitHooks::call(BattleKitHooks::displaySetMissionPieces, static_cast<Behaviour*>(bossControl.get()), static_cast<Behaviour*>(npcDefense.get()),
             static_cast<Behaviour*>(snipeControl.get()));
    // This group may have brought a boss or a building that the mode doesn't use.
    hideModePieces();
    rebuildLock();
}

// How many enemies may be active while the clock releases waiting ones; lower quality allows
// fewer. The last return catches a value outside the enum.
int GameController::timeTriggerCap(Quality q) {
    switch (q) {
        case Quality::Worst: return 3;
        case Quality::Low: return 4;
        case Quality::Medium: return 5;
        case Quality::High: return 5;
    }
    return 3;
}

// Used by createThisAI, and lower than the time cap at each of the listed settings.
int GameController::callInCap(Quality q) {
    switch (q) {
        case Quality::Worst: return 1;
        case Quality::Low: return 3;
        case Quality::Medium: return 4;
        case Quality::High: return 4;
    }
    return 3;
}

// Undoes the parking in createNewAI: object on, component on, then the init left out there. The
// caller has already taken the enemy off the waiting list, so it is never in both lists.
void GameController::release(AIControl* ai) {
    ai->gameObject().setActive(true);
    ai->setEnabled(true);
    ai->init();
    aiCtrl.emplace_back(ai);
}

void GameController::AiTriggerTime(float t) {
    int active = 0;
    // Counts active objects, so an enemy that is dying but still shown takes up a place.
    for (Ref<AIControl>& r : aiCtrl)
        if (AIControl* a = r.get(); a && a->gameObject().activeSelf()) ++active;
    int cap = timeTriggerCap(GlobalData::qualityLevel);
    // i stays put after an erase, because the next entry has moved into its place. With a cap of 5
    // and 3 active, one call releases two at most.
    for (size_t i = 0; i < waitTriggerAiCtrl.size() && active < cap;) {
        AIControl* a = waitTriggerAiCtrl[i].get();
        // The comparison is strict and t comes in tens: an enemy set to 20 isn't released at 20
        // but at 30, one set to 19 at 20.
        if (a && a->currentTriggerType == AITriggerType::TimeTrigger && a->triggerTime < t) {
            waitTriggerAiCtrl.erase(waitTriggerAiCtrl.begin() + static_cast<std::ptrdiff_t>(i));
            release(a);
            ++active;
        } else {
            ++i;
        }
    }
    rebuildLock();
}

// Releases every waiting enemy tied to this point, with no cap on their number. They leave the
// list, so reporting the same point again doesn't release them twice.
void GameController::AiTriggerPoint(int id) {
    for (size_t i = 0; i < waitTriggerAiCtrl.size();) {
        AIControl* a = waitTriggerAiCtrl[i].get();
        if (a && !a->gameObject().activeSelf() && !a->hasDeath && a->currentTriggerType == AITriggerType::PointTrigger &&
            static_cast<int>(a->triggerTime) == id) {
            waitTriggerAiCtrl.erase(waitTriggerAiCtrl.begin() + static_cast<std::ptrdiff_t>(i));
            release(a);
        } else {
            ++i;
        }
    }
    rebuildLock();
}

void GameController::createThisAI(int aiID, Vector3 position) {
    int live = 0;
    for (size_t i = 0; i < aiCtrl.size();) {
        AIControl* a = aiCtrl[i].get();
        if (!a || a->hasReported) {
            if (a) {
                // The second reference is dropped while the pointer is still at hand to find it
                // by.
                bossCreateAI.erase(std::remove(bossCreateAI.begin(), bossCreateAI.end(), Ref<AIControl>(a)), bossCreateAI.end());
                destroy(&a->gameObject());
            }
            aiCtrl.erase(aiCtrl.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!a->hasDeath) ++live;
        ++i;
    }
    // Refused only above the cap: at a cap of 3, a call with three living enemies still adds a
    // fourth. The dying aren't counted in live.
    if (live > callInCap(GlobalData::qualityLevel)) return;
    std::shared_ptr<AIStruct> row = AIData::getAIData(aiID);
    if (!row) {
        Log::debug("createThisAI aiID null");
        return;
    }
    NewGameObject* factory = NewGameObject::Instance();
    int number = templateNumber(*row);
    GameObject* go = nullptr;
    if (factory && row->aiModelID == static_cast<int>(AINature::Robot)) go = factory->createAIRobots(number);
    if (factory && row->aiModelID == static_cast<int>(AINature::flyNPC)) go = factory->createFlyNPC(number);
    if (AIControl* ai = go ? go->getComponent<AIControl>() : nullptr) {
        ai->aiIdInData = aiID;
        ai->originPosition = position;
        ai->init();
        aiCtrl.emplace_back(ai);
        // Marks the enemy as summoned. OnSeaAI looks it up here to keep it out of the layout's
        // count and out of the call for the next group.
        bossCreateAI.emplace_back(ai);
    }
    rebuildLock();
}

// ---- reports and outcome

void GameController::OnSeaAI(AIControl* ai) {
    if (!ai) return;
    if (ai->m_AiNature == AINature::Robot) {
        TaskControl::setKillNPCNum(countUp(TaskControl::killNPCNum));
        TaskControl::setKillNPCRobotNum(countUp(TaskControl::killNPCRobotNum));
    } else if (ai->m_AiNature == AINature::flyNPC) {
        TaskControl::setKillNPCNum(countUp(TaskControl::killNPCNum));
        TaskControl::setKillNPCFlyNum(countUp(TaskControl::killNPCFlyNum));
    }
    ++seaCount;
    bool summoned = std::find(bossCreateAI.begin(), bossCreateAI.end(), Ref<AIControl>(ai)) != bossCreateAI.end();
    // Has to come before SuccessOrLose, which compares this count with the layout's total;
    // otherwise the last kill wouldn't end the battle.
    if (!summoned) ++layoutReported;
    SuccessOrLose();
    // The chip acts at each report, for summoned enemies too, as it stands before the return
    // below. An enemy with 200 blood and a chip number of 5 gives 200 * 5 * 0.01 = 10.
    if (SpecialEquipControl::currentSpecialEquipType == SpecialEquipEffectType::AddBloodFromAISea && ai->m_ai)
        if (RobotControl* r = RobotControl::instance())
            r->setAddBloodFromAISea(static_cast<float>(ai->m_ai->bloodNum) * SpecialEquipControl::currentSpecialEquipNum * 0.01f);
    if (summoned || isSuccess) return;
    // After a defeat the next group is not called in.
    if (AILevelData::OnSeaAI(ai->m_levelAiID) && !isSetComplete) {
        BattleKitHooks::call(BattleKitHooks::displaySetWarning);
        // The two seconds leave room for the warning. setComplete, reset and endGame cancel this
        // call by its name.
        invoke("createNewAI", 2.0f);
    }
}

void GameController::SuccessOrLose() {
    if (isSetComplete) return;
    RobotControl* robot = RobotControl::instance();
    // Tested before the mode's own rules, so a robot that dies along with the last enemy means
    // defeat.
    if (robot && robot->hasDeath) return finish(false, "robot-destroyed");
    switch (currentLevelMode) {
        case LevelMode::Defense:
            // A lost building ends the battle at once. While it stands, the level is won like a
            // wipe-out, hence the fall through.
            if (NPCDefense* d = npcDefense.get(); d && d->hasDeath) return finish(false, "building-destroyed");
            [[fallthrough]];
        case LevelMode::WipeOut:
            // Without the test for > 0, a layout with no fighters would be won at the first check,
            // as 0 >= 0.
            if (int total = layoutFighterCount(); total > 0 && layoutReported >= total) finish(true, "all-destroyed");
            break;
        case LevelMode::Snipe:
            // hasDeath alone doesn't mean a kill here: together with hasDisappear the target got
            // away, and that is a defeat.
            if (NPCSnipe* s = snipeControl.get(); s && s->hasDeath) finish(!s->hasDisappear, s->hasDisappear ? "target-escaped" : "target-destroyed");
            break;
        case LevelMode::Boss:
            if (BossControl* b = bossControl.get(); b && b->hasDeath) finish(true, "boss-destroyed");
            break;
    }
}
