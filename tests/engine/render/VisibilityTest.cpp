#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "core/Behaviour.h"
#include "core/Layers.h"
#include "render/Renderer.h"

using namespace hv;
using namespace hv::test;

namespace {

class VisibilityProbe : public Behaviour {
public:
    int visible = 0, invisible = 0;
    void onBecameVisible() override { ++visible; }
    void onBecameInvisible() override { ++invisible; }
};

struct Cube {
    GameObject* go;
    MeshRenderer* renderer;
    VisibilityProbe* probe;
};

Cube makeCube(Vector3 pos) {
    GameObject* g = GameObject::create("Cube");
    g->transform().setPosition(pos);
    auto* r = g->addComponent<MeshRenderer>();
    auto* p = g->addComponent<VisibilityProbe>();
    return {g, r, p};
}

class Visibility : public ::testing::Test {
protected:
    void SetUp() override {
        module = installRenderer(h, RenderBackend::Null);
        ASSERT_NE(module, nullptr);
        cam = makeCamera({0, 1, -10}, {0, 1, 0});
    }
    hv::testing::Harness h;
    RenderModule* module = nullptr;
    Camera* cam = nullptr;
};

}  // namespace

TEST_F(Visibility, InFrontIsVisibleBehindIsNotWithOneCallbackPerChange) {
    Cube front = makeCube({0, 1, 0});
    Cube behind = makeCube({0, 1, -20});
    h.stepFrames(1);
    EXPECT_TRUE(front.renderer->isVisible());
    EXPECT_FALSE(behind.renderer->isVisible());
    EXPECT_EQ(front.probe->visible, 1);
    EXPECT_EQ(behind.probe->visible + behind.probe->invisible, 0);

    h.stepFrames(5);  // no change, no callback
    EXPECT_EQ(front.probe->visible, 1);
    EXPECT_EQ(front.probe->invisible, 0);

    // Swap them: one callback each.
    front.go->transform().setPosition({0, 1, -20});
    behind.go->transform().setPosition({0, 1, 0});
    h.stepFrames(3);
    EXPECT_EQ(front.probe->invisible, 1);
    EXPECT_EQ(behind.probe->visible, 1);

    // Off to the side of the frustum, beyond the far plane, and just touching the edge.
    behind.go->transform().setPosition({40, 1, 0});
    h.stepFrames(1);
    EXPECT_EQ(behind.probe->invisible, 1);
    cam->setFarClipPlane(50);
    behind.go->transform().setPosition({0, 1, 35});
    h.stepFrames(1);
    EXPECT_EQ(behind.probe->visible, 2);
    behind.go->transform().setPosition({0, 1, 45});
    h.stepFrames(1);
    EXPECT_EQ(behind.probe->invisible, 2);
}

TEST_F(Visibility, CullingMaskDisablingAndDeactivation) {
    Cube c = makeCube({0, 1, 0});
    h.stepFrames(1);
    ASSERT_EQ(c.probe->visible, 1);

    // A camera that does not see the layer does not make it visible.
    LayerMask::define(9, "Hidden");
    c.go->setLayer(9);
    cam->setCullingMask(LayerMask::kEverything & ~(1 << 9));
    h.stepFrames(1);
    EXPECT_EQ(c.probe->invisible, 1);
    EXPECT_FALSE(c.renderer->isVisibleFrom(*cam));
    cam->setCullingMask(LayerMask::kEverything);
    EXPECT_TRUE(c.renderer->isVisibleFrom(*cam));
    h.stepFrames(1);
    EXPECT_EQ(c.probe->visible, 2);

    // Disabling the renderer makes it invisible once; enabling brings it back.
    c.renderer->setEnabled(false);
    EXPECT_FALSE(c.renderer->isVisible());
    h.stepFrames(2);
    EXPECT_EQ(c.probe->invisible, 2);
    c.renderer->setEnabled(true);
    h.stepFrames(1);
    EXPECT_EQ(c.probe->visible, 3);

    // A deactivated object hears nothing; it becomes visible again when reactivated.
    c.go->setActive(false);
    h.stepFrames(2);
    EXPECT_EQ(c.probe->invisible, 2);
    c.go->setActive(true);
    h.stepFrames(1);
    EXPECT_EQ(c.probe->visible, 4);

    // No live camera: nothing is visible.
    cam->setEnabled(false);
    h.stepFrames(1);
    EXPECT_EQ(c.probe->invisible, 3);
    EXPECT_FALSE(c.renderer->isVisible());
}

TEST_F(Visibility, ChildFollowsItsParentAndBoundsAreWorldSpace) {
    GameObject* parent = GameObject::create("Parent");
    Cube c = makeCube({0, 0, 0});
    c.go->transform().setParent(&parent->transform(), false);
    c.go->transform().setLocalPosition({0, 1, 0});
    c.go->transform().setLocalScale({2, 4, 2});
    parent->transform().setPosition({3, 0, 0});
    const Bounds b = c.renderer->bounds();
    EXPECT_TRUE(b.center == Vector3(3, 1, 0));
    EXPECT_TRUE(b.size() == Vector3(2, 4, 2));
    h.stepFrames(1);
    EXPECT_EQ(c.probe->visible, 1);
    parent->transform().setPosition({3, 0, -30});  // moves the child behind the camera
    h.stepFrames(1);
    EXPECT_EQ(c.probe->invisible, 1);
    // A rotated parent turns the child's bounds.
    parent->transform().setPosition({0, 0, 0});
    parent->transform().setEulerAngles({0, 0, 90});
    const Bounds r = c.renderer->bounds();
    EXPECT_NEAR(r.size().x, 4.0f, 1e-4f);
    EXPECT_NEAR(r.size().y, 2.0f, 1e-4f);
}

TEST_F(Visibility, CallbacksMayDestroyAndCreateRenderers) {
    // A behaviour that destroys its own object when seen, and spawns a new cube.
    struct Destroyer : public Behaviour {
        int* spawned = nullptr;
        void onBecameVisible() override {
            destroy(&gameObject());
            GameObject* g = GameObject::create("Spawned");
            g->addComponent<MeshRenderer>();
            ++*spawned;
        }
    };
    int spawned = 0;
    for (int i = 0; i < 10; ++i) {
        GameObject* g = GameObject::create("D");
        g->transform().setPosition({static_cast<float>(i % 3), 1, 0});
        g->addComponent<MeshRenderer>();
        g->addComponent<Destroyer>()->spawned = &spawned;
    }
    h.stepFrames(3);
    EXPECT_EQ(spawned, 10);
    EXPECT_EQ(RenderWorld::renderers().size(), 10u);  // the spawned ones
}

// The pass keeps the answer of a renderer whose transform, layer and cameras did not change: each
// of the three changing alone must still be seen.
TEST_F(Visibility, AStillRendererIsTestedAgainWhenTheCameraOrItsLayerChanges) {
    Cube c = makeCube({0, 1, 0});
    h.stepFrames(2);
    ASSERT_TRUE(c.renderer->isVisible());
    cam->transform().setEulerAngles({0, 180, 0});  // the camera turns away; the cube stays
    h.stepFrames(1);
    EXPECT_FALSE(c.renderer->isVisible());
    cam->transform().setEulerAngles({0, 0, 0});
    h.stepFrames(1);
    EXPECT_TRUE(c.renderer->isVisible());
    cam->setCullingMask(~(1 << 5));
    h.stepFrames(1);
    EXPECT_TRUE(c.renderer->isVisible());
    c.go->setLayer(5);  // a layer the camera does not draw, nothing else changed
    h.stepFrames(1);
    EXPECT_FALSE(c.renderer->isVisible());
    c.go->setLayer(0);
    h.stepFrames(1);
    EXPECT_TRUE(c.renderer->isVisible());
    EXPECT_EQ(c.probe->visible, 3);
    EXPECT_EQ(c.probe->invisible, 2);
}
