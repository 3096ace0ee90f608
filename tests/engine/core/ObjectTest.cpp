/*
 * Checks how game objects live and die, how transforms nest, and how components, layers and tags
 * are found. It also defines the journal and registers the Recorder and Linker components that the
 * tests share. Each test creates a Harness before any object, and deferred work such as
 * destruction happens only when the test steps frames. Ref handles are used to see when an object
 * is gone, because they turn null while a raw pointer would just dangle.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TestComponents.h"
#include "core/Engine.h"
#include "core/Registry.h"
#include "core/Template.h"
#include "harness/Harness.h"

using namespace hv;
using namespace hv::test;

namespace hv::test {
// The list is built at the first call, so it is ready whatever the order of static initialisation.
// It is one list for the whole program, and tests must clear it before they compare it.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}
HV_REGISTER_COMPONENT(Recorder);
HV_REGISTER_COMPONENT(Linker);
}  // namespace hv::test

// Being static, it does not clash at link time with the function of the same name and parameters
// in MathTest.cpp.
static void expectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Objects, DestroyedObjectReadsAliveUntilTheEndOfTheFrame) {
    hv::testing::Harness h;
    GameObject* go = GameObject::create("victim");
    Ref<GameObject> ref = go;
    Ref<Transform> tref = &go->transform();
    // This only marks the object: until the frame ends, handles stay valid and find still returns
    // it.
    Object::destroy(go);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(go->isDestroying());
    EXPECT_EQ(GameObject::find("victim"), go);
    // From here on go points to a destroyed object, so it may be compared but not followed.
    h.stepFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_FALSE(tref);
    EXPECT_EQ(GameObject::find("victim"), nullptr);
}

TEST(Objects, DelayedAndImmediateDestroy) {
    hv::testing::Harness h;
    Ref<GameObject> later = GameObject::create("later");
    Ref<GameObject> now = GameObject::create("now");
    // The delay is in game seconds: the object is still there after 0.4 s and gone by 0.6 s. The
    // immediate form below needs no frame at all.
    Object::destroy(later.get(), 0.5f);
    Object::destroyImmediate(now.get());
    EXPECT_FALSE(now);
    h.stepSeconds(0.4);
    EXPECT_TRUE(later);
    h.stepSeconds(0.2);
    EXPECT_FALSE(later);
}

TEST(Objects, DestroyingAParentTakesItsChildrenAndCallsOnDestroy) {
    hv::testing::Harness h;
    journal().clear();
    GameObject* parent = GameObject::create("parent");
    GameObject* child = GameObject::create("child");
    child->transform().setParent(&parent->transform());
    child->addComponent<Recorder>()->label = "c";
    Ref<GameObject> childRef = child;
    // Removes the awake and onEnable entries written when the recorder was added, so the journal
    // starts with the frame.
    journal().clear();
    Object::destroy(parent);
    h.stepFrames(1);
    EXPECT_FALSE(childRef);
    // The doomed child still gets a full frame, its first, with start and both updates. Only then
    // is it disabled and destroyed, though destroy was called on the parent alone.
    EXPECT_EQ(journal(), (std::vector<std::string>{"c.start", "c.update", "c.lateUpdate", "c.onDisable", "c.onDestroy"}));
}

TEST(Objects, TransformHierarchyAndWorldPose) {
    hv::testing::Harness h;
    GameObject* a = GameObject::create("A");
    GameObject* b = GameObject::create("B");
    a->transform().setPosition({10, 0, 0});
    a->transform().setRotation(Quaternion::Euler(0, 90, 0));
    b->transform().setPosition({10, 0, 5});
    b->transform().setParent(&a->transform(), true);
    expectNear(b->transform().position(), {10, 0, 5});
    // Keeping the world pose means solving for the local one: the offset from A is (0,0,5), and
    // undoing A's yaw of 90 turns it into (-5,0,0).
    expectNear(b->transform().localPosition(), {-5, 0, 0});
    expectNear(a->transform().transformPoint({0, 0, 1}), {11, 0, 0});
    expectNear(a->transform().inverseTransformPoint({11, 0, 0}), {0, 0, 1});
    // A direction is only rotated; A's position of 10 along x does not enter.
    expectNear(a->transform().transformDirection(Vector3::forward), {1, 0, 0});

    // Moving the parent moves the child; keepWorld false keeps the local values.
    a->transform().setPosition({0, 0, 0});
    // A keeps its yaw, so the local (-5,0,0) turns back into (0,0,5), now measured from the
    // origin.
    expectNear(b->transform().position(), {0, 0, 5});
    GameObject* c = GameObject::create("C");
    c->transform().setLocalPosition({1, 0, 0});
    c->transform().setParent(&b->transform(), false);
    expectNear(c->transform().localPosition(), {1, 0, 0});
    // A path given to Transform::find starts below that transform, while GameObject::find and
    // path() include the root's own name.
    EXPECT_EQ(a->transform().find("B/C"), &c->transform());
    EXPECT_EQ(GameObject::find("A/B/C"), c);
    EXPECT_EQ(c->transform().path(), "A/B/C");

    // Refuses a cycle.
    hv::testing::LogCapture log;
    // C sits below A by way of B, so this would close a loop. The call is logged and A stays a
    // root.
    a->transform().setParent(&c->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_TRUE(log.contains("cannot parent"));

    // lookAt and rotate.
    GameObject* eye = GameObject::create("eye");
    eye->transform().lookAt({0, 0, -10});
    expectNear(eye->transform().forward(), {0, 0, -1});
    eye->transform().rotate({0, 90, 0});
    // The eye faced -z; a yaw of 90 takes +z to +x and therefore -z to -x.
    expectNear(eye->transform().forward(), {-1, 0, 0});
    eye->transform().lookAt(eye->transform().position());  // same point: unchanged, no NaN
    EXPECT_TRUE(isFinite(eye->transform().rotation()));
}

TEST(Objects, ComponentLookupsIncludingInactiveInHierarchyOrder) {
    hv::testing::Harness h;
    GameObject* root = GameObject::create("root");
    auto make = [&](const char* name, Transform* parent, const char* label) {
        GameObject* g = GameObject::create(name);
        g->transform().setParent(parent, false);
        g->addComponent<Recorder>()->label = label;
        return g;
    };
    GameObject* a = make("a", &root->transform(), "a");
    make("a1", &a->transform(), "a1");
    GameObject* b = make("b", &root->transform(), "b");
    // b is switched off before b1 exists. b1's own flag stays on, but it counts as inactive
    // because of its parent.
    b->setActive(false);
    make("b1", &b->transform(), "b1");

    auto labels = [](const std::vector<Recorder*>& v) {
        std::vector<std::string> out;
        for (auto* r : v) out.push_back(r->label);
        return out;
    };
    EXPECT_EQ(labels(root->getComponentsInChildren<Recorder>()), (std::vector<std::string>{"a", "a1"}));
    // The order is depth first, a parent before its children and siblings in order, so a1 comes
    // ahead of b.
    EXPECT_EQ(labels(root->getComponentsInChildren<Recorder>(true)), (std::vector<std::string>{"a", "a1", "b", "b1"}));
    EXPECT_EQ(root->getComponentInChildren<Recorder>()->label, "a");
    // Unlike GameObject::find, a search from a transform also reaches inactive objects.
    Transform* b1 = root->transform().find("b/b1");
    ASSERT_NE(b1, nullptr);
    EXPECT_EQ(b1->gameObject().getComponentInParent<Recorder>(), nullptr);  // inactive parents skipped
    // The search begins at the object itself, so b1 finds its own recorder once inactive objects
    // are let in.
    EXPECT_EQ(b1->gameObject().getComponentInParent<Recorder>(true)->label, "b1");
    EXPECT_EQ(GameObject::find("b1"), nullptr);  // find sees active objects only
    // A lookup by type name covers this object only; the recorders are on its descendants.
    EXPECT_EQ(root->getComponent("Recorder"), nullptr);
    EXPECT_NE(a->getComponent("Recorder"), nullptr);
}

// A tree's version moves with each object or component that joins or leaves it and each object
// switched on or off in it, at any depth, and with a change of its children's order; not with a
// move or a change elsewhere.
TEST(Objects, ATreesVersionMovesWhenItsObjectsOrComponentsChange) {
    hv::testing::Harness h;
    GameObject* root = GameObject::create("root");
    GameObject* arm = GameObject::create("arm");
    arm->transform().setParent(&root->transform());
    GameObject* other = GameObject::create("other");
    const Transform& tree = root->transform();
    // One change to make, and whether the root's version has to differ after it.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool moves;
    };
    // Filled in by the steps and captured by reference, so the steps depend on their order: the
    // first makes hand, a later one makes copy before it is reordered, and the last destroys hand,
    // after which no step may use it.
    GameObject* hand = nullptr;
    GameObject* copy = nullptr;
    const Step steps[] = {
        {"a child below a child", [&] { hand = GameObject::create("hand"); hand->transform().setParent(&arm->transform()); }, true},
        {"a component added below", [&] { hand->addComponent<Recorder>(); }, true},
        {"a component destroyed below", [&] { Object::destroyImmediate(hand->getComponent<Recorder>()); }, true},
        {"a copy made below", [&] { copy = instantiate(*other, &arm->transform()); }, true},
        {"children reordered", [&] { copy->transform().setAsFirstSibling(); }, true},
        {"a move", [&] { arm->transform().setLocalPosition({1, 2, 3}); }, false},
        {"a child switched off", [&] { arm->setActive(false); }, true},
        {"a child switched on", [&] { arm->setActive(true); }, true},
        {"a change elsewhere", [&] { other->addComponent<Recorder>(); }, false},
        {"a child taken out", [&] { hand->transform().setParent(&other->transform()); }, true},
        {"a child put back from elsewhere", [&] { hand->transform().setParent(&arm->transform()); }, true},
        {"a child destroyed at the end of the frame", [&] { Object::destroy(hand); h.stepFrames(1); }, true},
    };
    for (const Step& s : steps) {
        // Read afresh before each step, so a step is judged by its own effect. Only a difference
        // is asked for, not its size or direction.
        const std::uint64_t before = tree.treeVersion();
        s.act();
        EXPECT_EQ(tree.treeVersion() != before, s.moves) << s.what;
    }
    // No two transforms share a value, so one kept for a freed transform's address never
    // matches the next one made there.
    EXPECT_NE(GameObject::create("a")->transform().treeVersion(), GameObject::create("b")->transform().treeVersion());
}

TEST(Objects, LayersAndTags) {
    hv::testing::Harness h;
    EXPECT_EQ(LayerMask::layerToName(0), "Default");
    for (const char* name : {"PlayerRobot", "AIRobot", "NPCBuilding", "PlayerBullet", "AIBullet", "PlayerLaser",
                             "AILaser", "PlayerMissile", "AIMissile", "Ground", "Wall", "Default"})
        EXPECT_GE(LayerMask::nameToLayer(name), 0) << name;
    // An unknown name gives -1, which must not be used as a shift count.
    EXPECT_EQ(LayerMask::nameToLayer("Nope"), -1);
    int mask = LayerMask::getMask({"Ground", "Wall"});
    // A mask has one bit per layer, so layers 3 and 4, say, would give 8 | 16 = 24.
    EXPECT_EQ(mask, (1 << LayerMask::nameToLayer("Ground")) | (1 << LayerMask::nameToLayer("Wall")));
    GameObject* g = GameObject::create("tagged");
    g->setTag("Player");
    EXPECT_EQ(GameObject::findWithTag("Player"), g);
    EXPECT_TRUE(g->compareTag("Player"));
}
