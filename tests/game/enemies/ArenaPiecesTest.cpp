// The arena pieces as scenes carry them: the battle-ground marker's instance, the trigger
// volumes' ids and shapes in the boss and snipe arenas, and the snipe path choice that
// activates one volume.
#include <gtest/gtest.h>

#include "core/GameObject.h"
#include "core/Layers.h"
#include "enemies/arena/ArenaPieces.h"
#include "foundation/scene/SenceControl.h"
#include "harness/Harness.h"
#include "physics/Collider.h"

using namespace hv;

TEST(ArenaPieces, TheNewestBattleGroundIsTheInstanceUntilItIsDestroyed) {
    hv::testing::Harness h;
    GameObject* a = GameObject::create("A");
    auto* first = a->addComponent<BattleGround>();
    EXPECT_EQ(BattleGround::instance(), first);
    GameObject* b = GameObject::create("B");
    auto* second = b->addComponent<BattleGround>();
    EXPECT_EQ(BattleGround::instance(), second);
    second->init();
    destroyImmediate(a);
    EXPECT_EQ(BattleGround::instance(), second);  // an older marker going away changes nothing
    destroyImmediate(b);
    EXPECT_EQ(BattleGround::instance(), nullptr);
}

namespace {
TriggerPoint* volume(const std::string& path) {
    GameObject* g = GameObject::find(path);
    return g ? g->getComponent<TriggerPoint>() : nullptr;
}
void expectVolume(const TriggerPoint* t, int id, float x, float z) {
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->triggerPointID, id);
    EXPECT_EQ(t->transform().position(), Vector3(x, 0, z));
    const auto* box = t->getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->size(), Vector3(30, 10, 30));
    EXPECT_EQ(box->center(), Vector3(0, 5, 0));  // from the ground up
}
}  // namespace

TEST(ArenaPieces, BossArenasCarryTriggerVolumesFourAndFive) {
    for (const char* scene : {"chengShi_Boss", "gongChang_Boss", "shaMo_Boss", "huoShan_Boss"}) {
        SCOPED_TRACE(scene);
        hv::testing::Harness h;
        ASSERT_TRUE(h.engine().loadSceneNow(scene));
        expectVolume(volume("SenceControl/TriggerPoints/TriggerPoint_4"), 4, -50, -20);
        expectVolume(volume("SenceControl/TriggerPoints/TriggerPoint_5"), 5, 50, -20);
        ASSERT_NE(SenceControl::Instance(), nullptr);
        EXPECT_TRUE(SenceControl::Instance()->triggerPoints.empty());  // those belong to snipe paths
    }
}

TEST(ArenaPieces, SnipeArenasHaveOneVolumePerPathAndChoosingAPathWakesOnlyItsVolume) {
    const float third[3][2] = {{-75, -30}, {75, -30}, {-30, -40}};
    for (const char* scene : {"chengShi_ZuJi", "gongChang_ZuJi", "shaMo_ZuJi", "huoShan_ZuJi"}) {
        SCOPED_TRACE(scene);
        hv::testing::Harness h;
        ASSERT_TRUE(h.engine().loadSceneNow(scene));
        SenceControl* sc = SenceControl::Instance();
        ASSERT_NE(sc, nullptr);
        ASSERT_EQ(sc->snipePathPoints.size(), 3u);
        ASSERT_EQ(sc->triggerPoints.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            GameObject* g = sc->triggerPoints[static_cast<size_t>(i)].get();
            ASSERT_NE(g, nullptr);
            expectVolume(g->getComponent<TriggerPoint>(), i + 1, third[i][0], third[i][1]);
            EXPECT_EQ(g->layer(), 0);  // Default: bullets pass through
        }
        sc->setCurrentSnipePath(2);
        EXPECT_EQ(sc->currentSnipePathPoints.size(), 7u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(sc->triggerPoints[static_cast<size_t>(i)]->activeSelf(), i == 1);
        // The target escapes at the last point: the far corner of the arena.
        EXPECT_EQ(sc->currentSnipePathPoints.back()->transform().position(), Vector3(-85, 0, 85));
    }
}
