// What hurts, slows and ends the enemies: which side's shots each body takes, lava and the laser
// slow on an AI robot, its shield's regeneration, the building's damage and fall, the snipe target's path, escape and slow, the
// lava floor's per-robot count, and the first battle's shuttling target.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "EnemyFixture.h"
#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/Damage.h"
#include "battle_kit/Projectile.h"
#include "core/GameObject.h"
#include "enemies/AIControl.h"
#include "enemies/NPCDefense.h"
#include "enemies/NPCSnipe.h"
#include "enemies/NewPlayerLeadAIMove.h"
#include "enemies/arena/ArenaPieces.h"
#include "foundation/scene/SenceControl.h"
#include "foundation/state/GameData.h"
#include "physics/Collider.h"
#include "physics/Collision.h"

using namespace hv;

namespace {
constexpr int kHunter = 5;  // walk speed 7

// A projectile of `layer` with its collider, as the contact handlers receive it.
Collider& projectile(const char* layer, float damage, int type) {
    // The collider is put 50 units below the ground, away from the bodies under test, because the
    // tests hand it to the contact handlers themselves. The object belongs to the scene; the
    // caller gets a reference to its collider.
    GameObject* go = GameObject::create("Shot");
    go->setLayer(LayerMask::nameToLayer(layer));
    auto* p = go->addComponent<Projectile>();
    p->weaponDamage = damage;
    p->weaponDamageType = type;
    auto* box = go->addComponent<BoxCollider>();
    box->setIsTrigger(true);
    go->transform().setPosition({0, -50, 0});
    return *box;
}

// Fills in just the object and its layer and leaves the other fields at their defaults. It keeps a
// pointer, so the object must outlive the Collision.
Collision contact(GameObject& other) {
    Collision c;
    c.gameObject = &other;
    c.layer = other.layer();
    return c;
}
}  // namespace

TEST_F(EnemyTest, AShotIsReadByItsLayerForTheSideThatFiredIt) {
    struct Case {
        const char* layer;
        NPCType shooter;
        ShotKind kind;
        float damage;
    } cases[] = {
        {"PlayerBullet", NPCType::PlayerNPC, ShotKind::Bullet, 40.0f},
        {"PlayerLaser", NPCType::PlayerNPC, ShotKind::Laser, 2.0f},  // the beam's body: 5 %
        {"PlayerMissile", NPCType::PlayerNPC, ShotKind::Missile, 40.0f},
        {"AIBullet", NPCType::AINPC, ShotKind::Bullet, 40.0f},
        {"AILaser", NPCType::AINPC, ShotKind::Laser, 2.0f},
        {"AIMissile", NPCType::AINPC, ShotKind::Missile, 40.0f},
        {"AIBullet", NPCType::PlayerNPC, ShotKind::None, 0.0f},  // the other side's
        {"PlayerMissile", NPCType::AINPC, ShotKind::None, 0.0f},
        {"AIRobot", NPCType::AINPC, ShotKind::None, 0.0f},  // no projectile layer
    };
    // One shot of 40 damage and type 2 is read throughout, so a laser's 5 % comes out as 2. A shot
    // that is not accepted converts to false and must report damage type 0 as well.
    for (const Case& c : cases) {
        const Shot shot = shotOf(projectile(c.layer, 40.0f, 2), c.shooter);
        EXPECT_EQ(shot.kind, c.kind) << c.layer;
        EXPECT_FLOAT_EQ(shot.damage, c.damage) << c.layer;
        EXPECT_EQ(shot.damageType, shot ? 2 : 0) << c.layer;
    }
    GameObject* bare = GameObject::create("NoProjectile");
    bare->setLayer(LayerMask::nameToLayer("PlayerBullet"));
    EXPECT_FALSE(shotOf(*bare->addComponent<BoxCollider>(), NPCType::PlayerNPC)) << "a collider without a projectile";
}

// Each enemy body charges what its contact meets as a hit of the shot's damage: the AI robot and
// the snipe target the player's shots, the building the AI's; nothing else.
TEST_F(EnemyTest, EachEnemyBodyTakesTheShotsOfTheSideAgainstIt) {
    placeRobot({0, 0, -50}, false);
    // The path is laid before the target is spawned, so that the target has one to walk.
    addSnipePath({{0, 0, 50}});
    AIControl& ai = spawnAI(kHunter, {0, 0, 30});
    NPCSnipe& snipe = spawnSnipe({20, 0, 0});
    NPCDefense& building = spawnBuilding({-40, 0, -20});
    // The shield and blood members are references into the live enemies, so writing through them
    // changes the body under test. byPlayer says whose shots must hurt it.
    struct Body {
        const char* name;
        std::function<void(Collider&)> contact;
        std::function<void(float)> hit;
        float& shield;
        float& blood;
        bool byPlayer;
    } bodies[] = {
        {"AI robot", [&](Collider& c) { ai.onTriggerEnter(c); }, [&](float d) { ai.countDamage(d, 2); }, ai.currentShieldNum,
         ai.currentBloodNum, true},
        {"snipe target", [&](Collider& c) { snipe.onTriggerEnter(c); }, [&](float d) { snipe.countDamage(d, 2); },
         snipe.currentShieldNum, snipe.currentBloodNum, true},
        {"building", [&](Collider& c) { building.onTriggerEnter(c); }, [&](float d) { building.countDamage(d, 2); },
         building.currentShieldNum, building.currentBloodNum, false},
    };
    // The amounts each contact should charge for a 100-damage projectile: in full for bullets and
    // missiles, 5 for a laser's body.
    const std::pair<const char*, float> player[] = {{"PlayerBullet", 100}, {"PlayerLaser", 5}, {"PlayerMissile", 100}};
    const std::pair<const char*, float> enemy[] = {{"AIBullet", 100}, {"AILaser", 5}, {"AIMissile", 100}};
    for (const Body& b : bodies) {
        // Runs one hit on a body reset to no shield and a million blood, and returns the blood
        // lost. The reset keeps hits from adding up, and the large store keeps the body alive
        // through the whole table.
        auto lossOf = [&](const std::function<void()>& hit) {
            b.shield = 0.0f;
            b.blood = 1e6f;
            hit();
            return 1e6f - b.blood;
        };
        for (bool fromPlayer : {true, false})
            for (const auto& [layer, charged] : fromPlayer ? player : enemy) {
                const float loss = lossOf([&] { b.contact(projectile(layer, 100, 2)); });
                // The expected loss is measured by charging the same body directly, so its own
                // armour factors apply on both sides and cancel out. A shot from the body's own
                // side must cost nothing.
                const float want = fromPlayer == b.byPlayer ? lossOf([&] { b.hit(charged); }) : 0.0f;
                EXPECT_FLOAT_EQ(loss, want) << b.name << " met " << layer;
            }
    }
}

TEST_F(EnemyTest, LavaAndTheLaserSlowCombineAndLavaIsCountedPerRobot) {
    placeRobot({0, 0, -40}, false);
    AIControl& ai = spawnAI(kHunter, {0, 0, 30});
    ASSERT_FLOAT_EQ(ai.walkSpeed, 7.0f);
    ai.enterGroundLava();
    // Lava halves the walk speed of 7, and the agent that does the moving has to follow; its
    // acceleration becomes half the slowed speed.
    EXPECT_FLOAT_EQ(ai.walkSpeed, 3.5f);
    EXPECT_FLOAT_EQ(ai.agent->speed(), 3.5f);
    EXPECT_FLOAT_EQ(ai.agent->acceleration(), 1.75f);
    ai.enterGroundLava();  // a second, overlapping piece
    ai.exitGroundLava();   // leaving one of them burns on
    // Two entries and one exit leave one piece underfoot, so the slow stays. Two overlapping
    // pieces do not halve the speed twice either.
    EXPECT_TRUE(ai.isGroundLava);
    EXPECT_FLOAT_EQ(ai.walkSpeed, 3.5f);
    ai.setRecudeAISpeedFromLaser(30.0f);
    // The two slows multiply: 7 x 0.5 x 0.7 = 2.45.
    EXPECT_FLOAT_EQ(ai.walkSpeed, 3.5f * 0.7f);
    ai.setRecudeAISpeedFromLaser(90.0f);  // a slow while one runs is ignored
    // Had the 90 % slow been taken, the speed would drop to 0.35.
    EXPECT_FLOAT_EQ(ai.walkSpeed, 3.5f * 0.7f);
    ai.exitGroundLava();  // out of lava, still slowed
    EXPECT_FALSE(ai.isGroundLava);
    // Leaving the lava removes its factor alone and the laser's stays: 7 x 0.7 = 4.9. Each slow
    // can therefore end in either order.
    EXPECT_FLOAT_EQ(ai.walkSpeed, 7.0f * 0.7f);
    stepSeconds(ai.recudeSpeedTime + 0.1);
    EXPECT_FLOAT_EQ(ai.walkSpeed, 7.0f);
    EXPECT_TRUE(ai.isOverRecudeSpeed);
    ai.exitGroundLava();  // an end without a begin changes nothing
    EXPECT_FLOAT_EQ(ai.walkSpeed, 7.0f);
}

TEST_F(EnemyTest, LavaBurnsTheShieldFirstAndAShieldBrokenToNothingStaysBroken) {
    placeRobot({0, 0, -40}, false);
    AIControl& ai = spawnAI(kHunter, {0, 0, 30});
    // Regeneration is switched off for the burning part, since it would hide losses as small as
    // 0.08 a frame.
    ai.m_ai->shieldBackSpeed = 0;
    ai.maxBloodNum = 1000.0f;
    ai.currentBloodNum = 1000.0f;
    ai.currentShieldNum = 50.0f;
    ai.enterGroundLava();
    stepFrames(10);  // 0.1 a frame as a type-1 hit: 0.08 of shield each
    EXPECT_NEAR(ai.currentShieldNum, 50.0f - 0.8f, 1e-3f);
    EXPECT_FLOAT_EQ(ai.currentBloodNum, 1000.0f);
    ai.currentShieldNum = 0.0f;
    stepFrames(10);
    // With no shield left the same 0.1 a frame goes to the blood, less the share that bloodBase
    // takes off as a percentage: a bloodBase of 20, for example, would make the ten frames cost
    // 0.8 and not 1.
    EXPECT_NEAR(ai.currentBloodNum, 1000.0f - 10 * 0.1f * (1.0f - ai.m_ai->bloodBase / 100.0f), 1e-3f);
    ai.exitGroundLava();
    // Regeneration: from 0.5 of 100 at 10 a second back to full in about 10 s; from 0, never.
    ai.m_ai->shieldBackSpeed = 10;
    ai.maxShieldNum = 100.0f;
    ai.currentShieldNum = 0.5f;
    // The missing 99.5 take 9.95 s at 10 a second. After 9 s the shield is at about 90.5; after
    // 10.1 s it must be exactly at its maximum, so it may not run past it.
    stepSeconds(9.0);
    EXPECT_LT(ai.currentShieldNum, 100.0f);
    stepSeconds(1.1);
    EXPECT_FLOAT_EQ(ai.currentShieldNum, 100.0f);
    // Zero is a state of its own: a shield at 0.5 grows back, one at exactly zero does not, even
    // with regeneration running.
    ai.currentShieldNum = 0.0f;
    stepSeconds(2.0);
    EXPECT_FLOAT_EQ(ai.currentShieldNum, 0.0f);
}

TEST_F(EnemyTest, TheBuildingTakesTheAISidesHitsAndFallsOnce) {
    NPCDefense& b = spawnBuilding({-40, 0, -20});
    struct Case {
        float shield, blood, damage;
        int type;
        float shieldAfter, bloodAfter;
    } cases[] = {
        {300, 500, 100, 1, 220, 500},  // the shield takes 0.8 of a type-1 hit
        {0, 500, 100, 2, 0, 436},      // no shield: 0.8 x 0.8 x 100
        {50, 500, 100, 1, 0, 470},     // breaks: (80 - 50) x 1.25 x 0.8 = 30
        {50, 500, 100, 2, 0, 468},     // breaks: (100 - 50) x 0.8 x 0.8 = 32
        {80, 500, 100, 1, 0, 500},     // exactly the shield left: blood untouched
        {0, 500, 100, 3, 0, 500},      // an unknown type
        {0, 80, 100, 1, 0, 0},         // exactly the blood left: 0, still standing
    };
    // Shield and blood are set afresh for each row, so no row depends on the one before. When a
    // type-1 hit breaks the shield, the leftover is first turned back into raw damage (30 x 1.25 =
    // 37.5) and then takes the blood's 0.8, giving 30.
    for (const Case& c : cases) {
        b.currentShieldNum = c.shield;
        b.currentBloodNum = c.blood;
        b.countDamage(c.damage, c.type);
        EXPECT_NEAR(b.currentShieldNum, c.shieldAfter, 1e-3f) << c.shield << " " << c.damage << " " << c.type;
        EXPECT_NEAR(b.currentBloodNum, c.bloodAfter, 1e-3f) << c.shield << " " << c.damage << " " << c.type;
    }
    // The last row has brought the blood to exactly zero, and that alone does not fell the
    // building.
    EXPECT_FALSE(b.hasDeath);
    // The player's shots do nothing; an AI beam's body counts 5 %.
    b.currentBloodNum = 500.0f;
    b.onTriggerEnter(projectile("PlayerBullet", 100, 2));
    EXPECT_FLOAT_EQ(b.currentBloodNum, 500.0f);
    b.onTriggerEnter(projectile("AILaser", 100, 2));
    // 100 x 0.05 = 5 arrives as a type-2 hit on bare blood and costs 5 x 0.64 = 3.2.
    EXPECT_NEAR(b.currentBloodNum, 500.0f - 0.05f * 64.0f, 1e-3f);
    // The first lethal hit fells it; the result is asked once, 2 s later.
    b.currentBloodNum = 0.0f;
    b.countDamage(10, 1);
    EXPECT_TRUE(b.hasDeath);
    stepSeconds(1.0);
    // Struck again one second into the fall. If this restarted the wait, the report would come at
    // 3 s and the check at 2.1 s would still find none.
    b.countDamage(10, 1);
    EXPECT_EQ(reports, 0);
    stepSeconds(1.1);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(b.gameObject().activeSelf());
    // Runs past the time at which a second report, started by the later hit, would have come.
    stepSeconds(2.0);
    EXPECT_EQ(reports, 1);
}

TEST_F(EnemyTest, TheBuildingsChipRaisesAndRefillsItsBlood) {
    NPCDefense& b = spawnBuilding({-40, 0, -20});
    b.maxBloodNum = 500.0f;
    b.currentBloodNum = 120.0f;
    // The argument is a percentage of the maximum: 500 x 1.3 = 650. The blood is then filled to
    // the new maximum, so the 120 left before does not matter.
    b.setAddNPCDefenseBlood(30.0f);
    EXPECT_FLOAT_EQ(b.maxBloodNum, 650.0f);
    EXPECT_FLOAT_EQ(b.currentBloodNum, 650.0f);
}


TEST_F(EnemyTest, TheSnipeTargetWalksItsPathCountingProgressAndEscapesAtTheEnd) {
    placeRobot({0, 0, -50}, false);
    addSnipePath({{0, 0, 0}, {30, 0, 0}, {30, 0, 40}});
    NPCSnipe& s = spawnSnipe({-10, 0, 0});
    // The length is the sum of the legs between the points, 30 + 40; the walk from the spawn to
    // the first point is not part of it.
    EXPECT_FLOAT_EQ(s.snipePathLength, 70.0f);
    // An aim index of 2 means that the first two points are behind it and it is on the last leg.
    ASSERT_TRUE(stepUntil([&] { return s.currentAimIndex == 2; }, 30.0)) << s.transform().position();
    // Puts the target halfway along the last leg, at its own height, to get a known progress: the
    // full first leg of 30 plus 20 of the second.
    s.transform().setPosition({30, s.transform().position().y, 20});
    stepFrames(1);
    EXPECT_NEAR(s.currentWalkPathLength, 50.0f, 0.5f);
    EXPECT_NEAR(s.pathProgress(), 50.0f / 70.0f, 0.01f);
    ASSERT_TRUE(stepUntil([&] { return reports == 1; }, 30.0));
    EXPECT_TRUE(s.hasDeath);
    // hasDisappear marks an escape. An escaped target also counts as dead, so hasDeath alone
    // cannot tell the two endings apart.
    EXPECT_TRUE(s.hasDisappear);
    EXPECT_FALSE(s.gameObject().activeSelf());
    EXPECT_EQ(errors(), "");
}

TEST_F(EnemyTest, AOnePointPathEscapesOnArrivalAndADestroyedTargetHasNotEscaped) {
    placeRobot({0, 0, -50}, false);
    addSnipePath({{20, 0, 0}});
    NPCSnipe& s = spawnSnipe({0, 0, 0});
    EXPECT_FLOAT_EQ(s.snipePathLength, 0.0f);
    // With a length of zero the progress has to be a plain 0 and not the result of dividing by it.
    EXPECT_FLOAT_EQ(s.pathProgress(), 0.0f);
    ASSERT_TRUE(stepUntil([&] { return reports == 1; }, 20.0));
    EXPECT_TRUE(s.hasDisappear);
    // Arrival is judged at a distance: the target has escaped while still about 4 units from the
    // point, measured on the ground plane.
    EXPECT_GT(Vector2::Distance({s.transform().position().x, s.transform().position().z}, {20, 0}), 4.0f - 1e-3f);

    NPCSnipe& t = spawnSnipe({-20, 0, 0});
    // Without a shield the huge hit goes straight to the blood. The report follows within the
    // call, with no frame stepped, unlike the building's two-second wait.
    t.currentShieldNum = 0.0f;
    t.countDamage(1e6f, 1);
    EXPECT_EQ(reports, 2);
    EXPECT_TRUE(t.hasDeath);
    EXPECT_FALSE(t.hasDisappear);
    t.countDamage(1e6f, 1);  // a second death does nothing
    EXPECT_EQ(reports, 2);
}

TEST_F(EnemyTest, ASnipeTargetWithoutAPathSaysSoOnceAndStaysWhereItIs) {
    placeRobot({0, 0, -50}, false);
    // No path has been added in this test, so the target has nowhere to go.
    NPCSnipe& s = spawnSnipe({10, 0, 10});
    stepSeconds(3.0);
    Vector3 p = s.transform().position();
    EXPECT_NEAR(p.x, 10.0f, 0.5f);
    EXPECT_NEAR(p.z, 10.0f, 0.5f);
    EXPECT_FALSE(s.hasDeath);
    EXPECT_EQ(reports, 0);
    // A second target without a path must not repeat the message: the count below covers both of
    // them.
    spawnSnipe({-10, 0, 10});
    int lines = 0;
    // The comparison adds 0 or 1 for each log line, which counts the errors that mention the snipe
    // target.
    for (const auto& l : h().log().lines()) lines += l.level == LogLevel::Error && l.text.find("snipe target") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(EnemyTest, TheSnipeTargetsLaserSlowLastsTwoSeconds) {
    placeRobot({0, 0, -50}, false);
    addSnipePath({{0, 0, 50}});
    NPCSnipe& s = spawnSnipe({0, 0, 0});
    ASSERT_FLOAT_EQ(s.walkSpeed, 6.0f);
    s.setRecudeAISpeedFromLaser(30.0f);
    EXPECT_FLOAT_EQ(s.walkSpeed, 4.2f);
    EXPECT_FLOAT_EQ(s.agent->speed(), 4.2f);
    s.setRecudeAISpeedFromLaser(30.0f);
    // Repeating the slow while it runs does not compound it, which would give 6 x 0.7 x 0.7 =
    // 2.94.
    EXPECT_FLOAT_EQ(s.walkSpeed, 4.2f);
    stepSeconds(2.1);
    EXPECT_FLOAT_EQ(s.walkSpeed, 6.0f);
    EXPECT_TRUE(s.isOverRecudeSpeed);
}

TEST_F(EnemyTest, ThePlayersRobotBurnsWhileItTouchesAnyLavaPiece) {
    // Static, so that the lambdas below can count without capturing anything. They outlive the
    // test body and are therefore set to zero at each run.
    static int enters = 0, exits = 0;
    enters = exits = 0;
    // The hooks are shared by the whole program. They are put back at the end, so that later tests
    // do not go on feeding these counters.
    auto savedEnter = BattleKitHooks::robotEnterGroundLava;
    auto savedExit = BattleKitHooks::robotExitGroundLava;
    BattleKitHooks::robotEnterGroundLava = [] { ++enters; };
    BattleKitHooks::robotExitGroundLava = [] { ++exits; };
    StandInRobot& robot = placeRobot({0, 0, -50}, false);
    auto* a = GameObject::create("Lava_1")->addComponent<GroundLavaControl>();
    auto* b = GameObject::create("Lava_2")->addComponent<GroundLavaControl>();
    Collision touch = contact(robot.gameObject());
    a->onCollisionEnter(touch);
    b->onCollisionEnter(touch);
    a->onCollisionEnter(touch);  // a second collider of the same piece
    // Three contacts over two pieces start the burn once; the count that matters is the total over
    // all pieces.
    EXPECT_EQ(enters, 1);
    a->onCollisionExit(touch);
    b->onCollisionExit(touch);  // leaving one piece while still on the other
    // Two of the three contacts have ended and one remains on the first piece, so the burn goes
    // on.
    EXPECT_EQ(exits, 0);
    a->onCollisionExit(touch);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(a->groundLaveCollisionCount, 0);
    b->onCollisionExit(touch);  // no contact left: nothing more
    EXPECT_EQ(exits, 1);
    // An AI robot's contacts go to the robot, which counts them itself.
    AIControl& ai = spawnAI(kHunter, {0, 0, 30});
    Collision aiTouch = contact(ai.gameObject());
    a->onCollisionEnter(aiTouch);
    b->onCollisionEnter(aiTouch);
    a->onCollisionExit(aiTouch);
    // The same rule holds for the AI robot through its own count: one of two contacts has ended
    // and it still burns.
    EXPECT_TRUE(ai.isGroundLava);
    b->onCollisionExit(aiTouch);
    EXPECT_FALSE(ai.isGroundLava);
    BattleKitHooks::robotEnterGroundLava = savedEnter;
    BattleKitHooks::robotExitGroundLava = savedExit;
}

TEST_F(EnemyTest, TheMissileLessonsTargetShuttlesAndStopsWhereItDies) {
    placeRobot({0, 0, -50}, false);
    GameObject* go = GameObject::create("NewPlayerLeadAIMove");
    GameObject* p1 = GameObject::create("MovePoint1");
    GameObject* p2 = GameObject::create("MovePoint2");
    GameObject* wall = GameObject::create("airWallNewPlayer");
    // Both points lie at height 5, while the target is expected to fly at 20 between them.
    p1->transform().setPosition({-20, 5, -30});
    p2->transform().setPosition({20, 5, -30});
    auto* mover = go->addComponent<NewPlayerLeadAIMove>();
    mover->newPlayerFlyNPCMovePoint1 = &p1->transform();
    mover->newPlayerFlyNPCMovePoint2 = &p2->transform();
    mover->airWallNewPlayer = wall;
    stepFrames(1);
    EXPECT_TRUE(wall->activeSelf());  // the player has not entered the game yet
    // A null target must not start the lesson: the wall stays up until a real one is handed over.
    mover->StartMove(nullptr);
    EXPECT_TRUE(wall->activeSelf());
    AIControl& target = spawnAI(2, {0, 0, 0}, true);
    // The target's own control is switched off, so the mover is the one that decides its position.
    target.setEnabled(false);
    mover->StartMove(&target);
    EXPECT_FALSE(wall->activeSelf());
    EXPECT_EQ(target.transform().position(), Vector3(-20, 20, -30));
    // A leg takes 1 / 0.6, about 1.67 s, so after 0.83 s the target is midway between x = -20 and
    // x = 20.
    stepSeconds(0.5 / 0.6);  // half a leg
    EXPECT_NEAR(target.transform().position().x, 0.0f, 1.0f);
    EXPECT_NEAR(target.transform().position().y, 20.0f, 1e-3f);
    Vector3 toPlayer = (PlayerRobotState::instance()->thisPosition - target.transform().position()).normalized();
    // It flies sideways but keeps facing the player; a dot product above 0.99 allows about 8
    // degrees of error.
    EXPECT_GT(Vector3::Dot(target.transform().forward(), toPlayer), 0.99f);
    stepSeconds(1.0 / 0.6);  // past the far end and on the way back
    EXPECT_LT(target.transform().position().x, 20.0f);
    target.setDeath();
    Vector3 died = target.transform().position();
    stepSeconds(0.5);
    // Compared exactly: after its death the mover may not shift the target at all, even though
    // half a second would otherwise carry it 12 units.
    EXPECT_EQ(target.transform().position(), died);
}
