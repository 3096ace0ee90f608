/*
 * Moves a target along a list of scene points and reports its end, by destruction or escape,
 * through one hook. init loads the row and path and switches on the agent that awake left off.
 * Each update regenerates the shield, advances the aim point, measures progress and then hands the
 * agent either a link jump or a new destination. Damage and the end of the path meet in setDeath,
 * where hasDeath makes sure that a life ends once. SnipePathControl is separate and just sets
 * renderer alphas.
 */
#include "enemies/NPCSnipe.h"

#include "anim/Animation.h"
#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/BattleTypes.h"
#include "battle_kit/Damage.h"
#include "battle_kit/PlayerRobotState.h"
#include "core/Fields.h"
#include "base/Log.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "physics/Collider.h"
#include "core/Time.h"
#include "enemies/EnemyScreen.h"
#include "enemies/OffMeshJump.h"
#include "foundation/scene/SenceControl.h"
#include "foundation/state/GlobalData.h"
#include "physics/Collision.h"
#include "physics/Rigidbody.h"
#include "render/Material.h"

using namespace hv;

HV_REGISTER_COMPONENT(NPCSnipe);
HV_REGISTER_COMPONENT(SnipePathControl);

namespace {
float flatDistance(Vector3 a, Vector3 b) { return Vector2::Distance({a.x, a.z}, {b.x, b.z}); }
}  // namespace

NPCSnipe::NPCSnipe() {
    canAvoidMissile = true;
    // The target counts as dead until init places it, so hits before that are ignored by
    // countDamage.
    hasDeath = true;
}

void NPCSnipe::fields(Fields& f) {
    NPCControl::fields(f);
    f("body", body);
    f("center", center);
    f("damagePoint", damagePoint);
    f("cameraPosition", cameraPosition);
    f("robotJumpSpeed", robotJumpSpeed);
    f("recudeSpeedTime", recudeSpeedTime);
}

void NPCSnipe::awake() {
    isVisible = false;
    agent = getComponent<NavMeshAgent>();
    if (NavMeshAgent* a = agent.get()) a->setEnabled(false);  // until init has placed the target
    npcDamagePoint = damagePoint;
    EnemyScreen::cameraValues(k, aspect);
    body_ = getComponent<Rigidbody>();
    if (Rigidbody* rb = body_.get()) rb->setMass(robotMass);
}

void NPCSnipe::init() {
    hasDeath = false;
    // The height of the driver's spawn position is replaced, leaving its x and z in use.
    originPosition.y = 10.0f;
    transform().setPosition(originPosition);
    transform().setEulerAngles(originEulerAngles);
    m_aiSnipe = AIData::getAIData(m_aiID);
    const AIStruct* row = m_aiSnipe.get();
    if (!row) {
        Log::errorOnce(str("snipe row ", m_aiID), str("snipe target: AI id ", m_aiID, " is not in GameData/AIData"));
        // Without a row the agent stays off, as awake left it, and no path or values are loaded.
        return;
    }
    // Clearing first keeps a second init from appending to the old path. The row's eludeRatio
    // serves as the path number, and null points are dropped, so the indices into path_ have no
    // gaps.
    path_.clear();
    SenceControl* sc = SenceControl::Instance();
    if (sc && !sc->snipePathPoints.empty()) {
        sc->setCurrentSnipePath(row->eludeRatio);
        for (const Ref<GameObject>& p : sc->currentSnipePathPoints)
            if (p) path_.push_back(p);
    }
    if (path_.empty())
        Log::errorOnce("snipe path", str("snipe target ", gameObject().name(), ": the scene has no ",
                                         sc ? str("points on snipe path ", row->eludeRatio) : std::string("SenceControl"),
                                         "; it stays where it is"));
    walkSpeed = static_cast<float>(row->walkSpeed);
    maxBloodNum = static_cast<float>(row->bloodNum);
    maxShieldNum = static_cast<float>(row->shieldNum);
    shieldBackSpeed = static_cast<float>(row->shieldBackSpeed);
    bloodBase = static_cast<float>(row->bloodBase);
    currentBloodNum = maxBloodNum;
    currentShieldNum = maxShieldNum;
    currentAimIndex = 0;
    if (Transform* p = pathPoint(0)) aimPosition = p->position();
    // Starting from the target's own position makes the two aim values differ, which is what makes
    // update request the first destination.
    oldAimPosition = transform().position();
    if (NavMeshAgent* a = agent.get()) {
        a->setEnabled(true);
        a->setSpeed(walkSpeed);
        // With acceleration equal to speed, the agent needs about one second to reach full pace.
        a->setAcceleration(walkSpeed);
        if (GlobalData::qualityLevel == Quality::Worst) a->setObstacleAvoidanceType(ObstacleAvoidanceType::LowQualityObstacleAvoidance);
    }
    // Lengths are measured on the ground plane: points at x, z of (0, 0), (30, 40) and (30, 100)
    // give 50 + 60 = 110.
    snipePathLength = 0.0f;
    for (size_t i = 1; i < pathCount(); ++i)
        if (Transform* a = pathPoint(i - 1); Transform* b = pathPoint(i)) snipePathLength += flatDistance(a->position(), b->position());
    if (Animation* anim = getComponent<Animation>(); anim && anim->hasClip("Zou")) {
        // The walk clip plays faster with the speed: a walkSpeed of 20 gives 20 * 0.05 + 1 = 2,
        // double pace.
        anim->state("Zou").speed = walkSpeed * 0.05f + 1.0f;
        anim->play("Zou");
    }
}

// An index past the last point gives nullptr, which moveToAimObject relies on to recognise the end
// of the path.
Transform* NPCSnipe::pathPoint(size_t i) const {
    if (i >= path_.size()) return nullptr;
    GameObject* g = path_[i].get();
    return g ? &g->transform() : nullptr;
}

float NPCSnipe::pathProgress() const { return snipePathLength > 0.0f ? currentWalkPathLength / snipePathLength : 0.0f; }

void NPCSnipe::setPause() {
    if (NavMeshAgent* a = agent.get()) a->stop();
    setEnabled(false);
}

void NPCSnipe::setContinue() {
    if (NavMeshAgent* a = agent.get()) a->resume();
}

// ---- the frame

void NPCSnipe::update() {
    PlayerRobotState* robot = PlayerRobotState::instance();
    if (BattleKitHooks::ended() || (robot && robot->hasDeath)) {
        if (NavMeshAgent* a = agent.get()) a->setEnabled(false);
        setEnabled(false);
    }
    setSnipeHealthy();
    getDistanceToPlayer();
    moveToAimObject();
    // Tested after moveToAimObject, because reaching the last point there ends the target within
    // this same frame.
    if (hasDeath) return;
    getWalkPathLength();
    NavMeshAgent* a = agent.get();
    if (!a || !a->isActiveAndEnabled()) return;
    // While a jump runs, isOffMeshing blocks both a second jump on the same link and new
    // destinations.
    if (!isOffMeshing && a->isOnOffMeshLink()) {
        OffMeshJump::orderEnds(a->currentOffMeshLinkData(), transform().position(), linkStart, linkEnd);
        startCoroutine(robotJump());
    } else if (!isOffMeshing && aimPosition != oldAimPosition && !path_.empty()) {
        // The old value is updated only when the agent accepts the request, so a refused
        // destination is tried again next frame.
        if (a->setDestination(aimPosition)) oldAimPosition = aimPosition;
    }
}

void NPCSnipe::setSnipeHealthy() {
    // The rate is per second: 5 at a frame of 0.02 s adds 0.1, and the sum stops at the maximum.
    currentShieldNum = Mathf::Min(maxShieldNum, currentShieldNum + shieldBackSpeed * Time::deltaTime());
}

void NPCSnipe::getDistanceToPlayer() {
    if (PlayerRobotState* robot = PlayerRobotState::instance())
        distanceToPlayer = Vector3::Distance(transform().position(), robot->thisPosition);
}

void NPCSnipe::moveToAimObject() {
    Transform* p = pathPoint(static_cast<size_t>(currentAimIndex));
    // A point counts as reached within 5 units horizontally, so a height difference between the
    // point and the target's origin does not matter.
    if (!p || flatDistance(p->position(), transform().position()) >= 5.0f) return;
    // currentSnipePathLength sums the finished segments. Reaching point 0 resets it, since the way
    // from the spawn position is not part of the path; reaching point 2 adds the distance from 1
    // to 2.
    if (currentAimIndex > 0) {
        if (Transform* prev = pathPoint(static_cast<size_t>(currentAimIndex - 1)))
            currentSnipePathLength += flatDistance(prev->position(), p->position());
    } else {
        currentSnipePathLength = 0.0f;
    }
    if (Rigidbody* rb = body_.get()) rb->setVelocity(Vector3::zero);
    ++currentAimIndex;
    if (Transform* next = pathPoint(static_cast<size_t>(currentAimIndex))) {
        aimPosition = next->position();
        return;
    }
    setDisappear();  // the end of the path: escaped
}

// Progress is the finished segments plus the straight distance from the last reached point: 50
// done and 12 walked since gives 62. On the way to point 0 it stays zero.
void NPCSnipe::getWalkPathLength() {
    if (currentAimIndex == 0) {
        currentWalkPathLength = 0.0f;
        return;
    }
    Transform* prev = pathPoint(static_cast<size_t>(currentAimIndex - 1));
    currentWalkPathLength = currentSnipePathLength + (prev ? flatDistance(prev->position(), transform().position()) : 0.0f);
}

void NPCSnipe::fixedUpdate() {
    // Standing, the body keeps still and the agent alone walks it; in the air it falls.
    Rigidbody* rb = body_.get();
    // Without ground contact gravity must act undisturbed, and during a jump robotJump places the
    // body itself.
    if (!rb || groundContacts_ <= 0 || isOffMeshing) return;
    float h = transform().position().y;
    // The target has no horizontal part, so the correction below cancels sideways velocity that
    // would compete with the agent.
    targetVelocity = Vector3::up * (h - originHeight);
    originHeight = h;
    deltaVelocity = targetVelocity - rb->velocity();
    // The gain is capped at one over the step: with a mass of 100 and a step of 0.02 s it is 50,
    // and 50 * 0.02 = 1 removes the whole difference in one step. A larger gain would overshoot.
    rb->addForce(deltaVelocity * Mathf::Min(robotMass, 1.0f / Time::fixedDeltaTime()), ForceMode::Acceleration);
}

Coroutine NPCSnipe::robotJump() {
    NavMeshAgent* a = agent.get();
    // The agent is halted before the transform is driven by hand, so that the two do not pull
    // against each other.
    if (a) a->stop();
    float tau = 0.0f;
    isOffMeshing = true;
    const float rate = OffMeshJump::progressRate(linkStart, linkEnd, robotJumpSpeed);
    // tau advances by time, not by frames: a chord of 20 at speed 10 gives a rate of 0.5, so the
    // jump takes two seconds. The body runs at least once, even for an instant link.
    do {
        if (hasDeath) co_return;
        transform().setPosition(OffMeshJump::arcPoint(linkStart, linkEnd, tau));
        if (Rigidbody* rb = body_.get()) rb->setVelocity(Vector3::zero);
        tau += Time::deltaTime() * rate;
        co_await nextFrame();
    } while (tau <= 1.0f);
    // update may have disabled the agent during the jump because the battle ended. Otherwise the
    // link is completed before walking resumes, and the destination is renewed because update held
    // such requests back.
    if (a && a->enabled()) {
        a->completeOffMeshLink();
        a->resume();
        a->setDestination(aimPosition);
        oldAimPosition = aimPosition;
    }
    isOffMeshing = false;
}

// ---- damage and the end

void NPCSnipe::countDamage(float weaponDamage, int weaponDamageType) {
    // hasDeath is tested first, so a dead target's shield and blood are not touched by late hits.
    if (!hasDeath && passOnHit(splitDamage(weaponDamage, weaponDamageType, bloodBase), currentShieldNum, currentBloodNum))
        setDeath();
}

void NPCSnipe::setDeath() {
    if (hasDeath) return;
    // Set before anything else so that repeated calls return at once. The hook comes last, when
    // the target's state is final.
    hasDeath = true;
    isVisible = false;
    if (NavMeshAgent* a = agent.get()) a->setEnabled(false);
    setEnabled(false);
    gameObject().setActive(false);
    BattleKitHooks::call(BattleKitHooks::successOrLose);
}

void NPCSnipe::setDisappear() {
    if (hasDeath) return;  // destroyed first: it cannot escape any more
    // Must be set before setDeath, which calls the driver's hook before it returns.
    hasDisappear = true;
    setDeath();
}

void NPCSnipe::setRecudeAISpeedFromLaser(float ratio) {
    // One slowdown runs at a time, and further hits are ignored until backOriginSpeed raises the
    // flag again.
    if (!isOverRecudeSpeed || !m_aiSnipe) return;
    isOverRecudeSpeed = false;
    // A speed of 20 with a ratio of 30 drops to 14. The clamp keeps a ratio above 100 from
    // reversing the speed and a negative one from raising it.
    walkSpeed *= 1.0f - Mathf::Clamp01(ratio / 100.0f);
    if (NavMeshAgent* a = agent.get()) a->setSpeed(walkSpeed);
    if (gameObject().activeInHierarchy()) startCoroutine(backOriginSpeed());
}

Coroutine NPCSnipe::backOriginSpeed() {
    co_await seconds(recudeSpeedTime);
    // The speed is read from the row again because walkSpeed itself was reduced.
    if (m_aiSnipe) walkSpeed = static_cast<float>(m_aiSnipe->walkSpeed);
    if (NavMeshAgent* a = agent.get()) a->setSpeed(walkSpeed);
    isOverRecudeSpeed = true;
}

void NPCSnipe::onTriggerEnter(Collider& other) {
    if (const Shot shot = shotOf(other, NPCType::PlayerNPC)) countDamage(shot.damage, shot.damageType);
}

void NPCSnipe::onCollisionEnter(const Collision& c) {
    if (c.layer != BattleLayers::ground()) return;
    // Contacts are counted, not flagged, so leaving one of two touching ground colliders still
    // counts as standing. The height is taken afresh so that the fall does not enter the next
    // step's difference.
    ++groundContacts_;
    originHeight = transform().position().y;
}

void NPCSnipe::onCollisionExit(const Collision& c) {
    if (c.layer == BattleLayers::ground() && groundContacts_ > 0) --groundContacts_;
}

// ---- screen queries

Vector2 NPCSnipe::getThisAiScreenPos() {
    Transform* c = center.get();
    return foldedViewportPoint(c ? c->position() : transform().position());
}

Vector2 NPCSnipe::getThisAiScreenViewPos() {
    Transform* c = center.get();
    return EnemyScreen::viewportPoint(c ? c->position() : transform().position());
}

Vector2 NPCSnipe::getThisAiWidthAndHeight() {
    return EnemyScreen::size(transform().position(), body.get(), nullptr, k, aspect, distance, halfHeight, viewSize);
}

// ---- the path display

void SnipePathControl::fields(Fields& f) { f("colors", colors); }

void SnipePathControl::awake() {
    snipePaths.clear();
    std::vector<Renderer*> found;
    gameObject().getComponentsInChildren(found, true);
    for (Renderer* r : found) snipePaths.emplace_back(r);
}

void SnipePathControl::start() {
    oldIndex = currentIndex = 0;
    const size_t n = snipePaths.size();
    // An empty display stops here, before the division by the count.
    if (n == 0) return;
    interval = 1.0f / static_cast<float>(n);
    _alphas.assign(n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        // Four renderers get the alphas 0, 0.25, 0.5 and 0.75; the last one stays below 1.
        _alphas[i] = static_cast<float>(i) * interval;
        if (Renderer* r = snipePaths[i].get())
            if (const MaterialPtr& m = r->material()) m->setColor("_TintColor", Color(1.0f, 1.0f, 1.0f, _alphas[i]));
    }
}
