// What the follow camera meets in the game's arenas. The camera keeps out of solids by one ray
// against the Wall layer, so whatever is drawn where it goes must be held by a Wall collider: in
// every arena, each corner of a drawn piece inside the walls, from the ray's lowest start (7.5
// over the ground) up, lies within a skin of one. And every battle's opening glide, which starts
// 50 back from the follow anchor behind the player's start, comes in without the eye entering
// anything drawn, over drawn ground, and ends inside the walls clear of them; also when the robot
// is shoved 14 back in its first seconds, as a boss's blasts do.
#include <gtest/gtest.h>

#include "GameArenas.h"
#include "battle/RobotControl.h"
#include "battle/SmoothFollowPlayer.h"
#include "battle_kit/BattleTypes.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Shapes.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "render/Camera.h"
#include "render/Renderer.h"

using namespace hv;

namespace {
constexpr float kHalf = 100.0f;   // the walls' inner faces
constexpr float kBandLow = 7.5f;  // the wall ray's start over a robot on the ground
constexpr float kBandHigh = 45.0f;
constexpr float kSkin = 0.45f;    // thinner than the camera's near plane distance (0.5)

std::string pathOf(const Transform& t) {
    return t.parent() ? pathOf(*t.parent()) + "/" + t.gameObject().name() : t.gameObject().name();
}

// The arena's drawn pieces (not its scenery beyond the walls), with their shapes' world matrices.
struct Drawn {
    MeshRenderer* renderer;
    std::string path;
    Matrix4x4 toLocal;
};
std::vector<Drawn> drawnPieces() {
    std::vector<Drawn> out;
    for (Transform* root : Engine::instance()->roots()) {
        if (root->gameObject().name() != "BattleGround") continue;
        for (MeshRenderer* r : root->gameObject().getComponentsInChildren<MeshRenderer>()) {
            const std::string path = pathOf(r->transform());
            if (path.starts_with("BattleGround/Backdrop/")) continue;
            r->bounds();  // refreshes the world matrix
            out.push_back({r, path, r->worldMatrix().inverse()});
        }
    }
    return out;
}

bool flat(ShapeKind k) { return k == ShapeKind::Plane || k == ShapeKind::Quad; }

// Whether p is within kSkin of a Wall collider or inside one. A round shape's collider is its
// hollow mesh, which a small sphere deep inside does not touch: p is inside it when the same
// collider lies above and below it (the shapes are convex).
bool held(Vector3 p, int walls, std::vector<Collider*>& scratch) {
    if (Physics::overlapSphere(p, kSkin, walls, scratch) > 0) return true;
    constexpr float reach = 300.0f;
    const std::vector<RaycastHit> above = Physics::raycastAll(p + Vector3::up * reach, Vector3::down, reach, walls);
    const std::vector<RaycastHit> below = Physics::raycastAll(p + Vector3::down * reach, Vector3::up, reach, walls);
    for (const RaycastHit& a : above)
        for (const RaycastHit& b : below)
            if (a.collider() == b.collider()) return true;
    return false;
}
}  // namespace

class ArenaSightTest : public GameArenaTest {
protected:
    // Plays the level's opening, checking the eye on every frame; with shove, the robot is put
    // that far back at the intro's first frame.
    void checkOpening(float shove) {
        const int level = levelFoughtIn(GetParam());
        ASSERT_NE(level, 0) << "no level is fought in " << GetParam();
        startHeldLevel(level, GetParam());
        const std::vector<Drawn> drawn = drawnPieces();
        SmoothFollowPlayer& follow = *SmoothFollowPlayer::instance();
        const Camera& cam = *follow.getComponent<Camera>();
        const int walls = 1 << BattleLayers::wall();
        std::vector<Collider*> near;
        int frames = 0;
        for (; frames < 400 && (frames == 0 || follow.isInitGuide); ++frames) {
            stepFrames(1);
            if (frames == 0 && shove > 0.0f) {
                RobotControl& r = robot();
                const Vector3 back = Vector3(r.transform().forward().x, 0.0f, r.transform().forward().z).normalized();
                r.transform().setPosition(r.transform().position() - back * shove);
                r.myRigidbody->setVelocity(Vector3::zero);
            }
            const Vector3 eye = cam.transform().position();
            bool overGround = false;
            for (const Drawn& d : drawn) {
                const ShapeKind k = d.renderer->shape();
                const Bounds b = d.renderer->bounds();
                if (flat(k)) {
                    overGround = overGround || (b.min().x <= eye.x && eye.x <= b.max().x && b.min().z <= eye.z &&
                                                eye.z <= b.max().z && b.max().y < eye.y);
                    continue;
                }
                EXPECT_FALSE(Shapes::mesh(k).bounds.contains(d.toLocal.multiplyPoint3x4(eye)))
                    << GetParam() << ", frame " << frames << ": the eye " << eye.toString() << " is inside " << d.path;
            }
            EXPECT_TRUE(overGround) << GetParam() << ", frame " << frames << ": no ground is drawn under the eye "
                                    << eye.toString();
            if (HasFailure()) return;
        }
        ASSERT_FALSE(follow.isInitGuide) << "the intro did not end";
        const Vector3 eye = cam.transform().position();
        EXPECT_TRUE(std::fabs(eye.x) < kHalf && std::fabs(eye.z) < kHalf)
            << GetParam() << ": the intro ends with the eye at " << eye.toString() << ", outside the walls";
        Physics::overlapSphere(eye, cam.nearClipPlane(), walls, near);
        EXPECT_TRUE(near.empty()) << GetParam() << ": the intro ends with the eye " << eye.toString()
                                  << " in or against " << (near.empty() ? "" : pathOf(near[0]->transform()));
    }
};

TEST_P(ArenaSightTest, EveryCornerDrawnWhereTheCameraGoesIsHeldByAWallCollider) {
    ASSERT_TRUE(h().engine().loadSceneNow(GetParam())) << h().log().text();
    Physics::syncTransforms();
    const int walls = 1 << BattleLayers::wall();
    std::vector<Collider*> hits;
    int bad = 0;
    for (const Drawn& d : drawnPieces()) {
        if (flat(d.renderer->shape())) continue;
        const Matrix4x4 world = d.toLocal.inverse();
        for (const Vector3& v : Shapes::mesh(d.renderer->shape()).positions) {
            const Vector3 p = world.multiplyPoint3x4(v);
            if (p.y < kBandLow || p.y > kBandHigh || std::fabs(p.x) > kHalf || std::fabs(p.z) > kHalf) continue;
            if (held(p, walls, hits)) continue;
            if (++bad <= 5) ADD_FAILURE() << GetParam() << ": " << d.path << " is drawn at " << p.toString()
                                          << ", where the follow camera goes, with no Wall collider round it";
            break;
        }
    }
    EXPECT_EQ(bad, 0) << GetParam() << ": drawn pieces the camera can enter";
}

TEST_P(ArenaSightTest, TheOpeningComesInOverDrawnGroundAndEndsClearInsideTheWalls) { checkOpening(0.0f); }

TEST_P(ArenaSightTest, TheOpeningEndsClearWhenTheRobotIsShovedBack) { checkOpening(14.0f); }

INSTANTIATE_TEST_SUITE_P(Arenas, ArenaSightTest, ::testing::ValuesIn(gameArenas()), arenaName);
