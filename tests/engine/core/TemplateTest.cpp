/*
 * Checks how templates and scenes are turned from data files into live objects, and how errors in
 * that data are reported. Most tests start a harness on the test resource folder, instantiate a
 * template or boot a scene, then look at the fields and paths of the result. Good data must give
 * independent copies whose references stay inside each copy. Bad data must give null, false or an
 * exception, with a message that names the file and the place in it. Scene loads are only
 * requested by a call; the switch happens while frames are stepped.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestComponents.h"
#include "core/Engine.h"
#include "core/Scene.h"
#include "core/SceneLoader.h"
#include "core/Template.h"
#include "harness/Harness.h"
#include "platform/Application.h"

using namespace hv;
using namespace hv::test;

namespace {
// Points the harness at the test data folder, whose path comes in as a macro. The harness needs it
// when constructed, so it is passed as an option.
hv::testing::HarnessOptions dataOptions() {
    hv::testing::HarnessOptions o;
    o.resourceDir = HV_CORE_TEST_DATA;
    return o;
}
}  // namespace

TEST(Templates, InstantiatedTwiceGivesDistinctCopiesWithInternalReferences) {
    hv::testing::Harness h(dataOptions());
    TemplateRef unit("unit");
    GameObject* a = instantiate(unit);
    GameObject* b = instantiate(unit, Vector3(5, 0, 0), Quaternion::identity);
    // The asserts stop the test here, as the lines below go through these pointers.
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(LayerMask::layerToName(a->layer()), "AIRobot");
    auto* la = a->getComponent<Linker>();
    auto* lb = b->getComponent<Linker>();
    ASSERT_TRUE(la && lb);
    EXPECT_NE(la, lb);
    EXPECT_FLOAT_EQ(lb->speed, 3.5f);
    EXPECT_EQ(lb->count, 2);
    EXPECT_TRUE(lb->flag);
    EXPECT_TRUE(lb->tint == Color::red);
    EXPECT_EQ(lb->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(lb->stats.size(), 1u);
    EXPECT_EQ(lb->stats[0].kind, "a");
    EXPECT_EQ(lb->spawn.name(), "bullet");
    // References point inside each copy.
    EXPECT_EQ(la->muzzle.get(), a->transform().find("Body/Muzzle"));
    EXPECT_EQ(lb->muzzle.get(), b->transform().find("Body/Muzzle"));
    EXPECT_EQ(la->target.get(), a);
    // The recorder sits on a direct child of the copy's root, so its parent is compared with the
    // transform of b itself.
    EXPECT_EQ(lb->recorder->gameObject().transform().parent(), &b->transform());
    ASSERT_EQ(lb->points.size(), 2u);
    EXPECT_EQ(lb->points[1].get(), b->transform().find("Body/Muzzle"));
    // World position is the placement of the copy plus the offsets inside it: x = 5 comes from the
    // instantiate call and z = 2 from the template.
    EXPECT_NEAR(lb->muzzle->position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(lb->muzzle->position().z, 2.0f, 1e-5f);
    // Changing one copy leaves the other and the template alone.
    la->speed = 1;
    // Only the live copy a was set to 1. A fresh copy still reads 3.5, so instances do not write
    // through to the template.
    EXPECT_FLOAT_EQ(instantiate(unit)->getComponent<Linker>()->speed, 3.5f);
    // Copying a live object copies its current values.
    GameObject* c = instantiate(*a);
    EXPECT_FLOAT_EQ(c->getComponent<Linker>()->speed, 1.0f);
    // Copying a live object remaps references as well: the muzzle of c is found under c, not under
    // a.
    EXPECT_EQ(c->getComponent<Linker>()->muzzle.get(), c->transform().find("Body/Muzzle"));
    // A template handle field instantiates too.
    GameObject* bullet = instantiate(lb->spawn);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->getComponent<Recorder>()->label, "bullet");
}

TEST(Templates, NestedTemplatesWithOverrides) {
    hv::testing::Harness h(dataOptions());
    GameObject* squad = instantiate(TemplateRef("squad"));
    ASSERT_NE(squad, nullptr);
    Transform* leader = squad->transform().find("Leader");
    ASSERT_NE(leader, nullptr);
    EXPECT_NEAR(leader->position().x, 5.0f, 1e-5f);
    EXPECT_EQ(leader->find("Body")->gameObject().getComponent<Recorder>()->label, "leader-body");
    auto* l = leader->gameObject().getComponent<Linker>();
    // The override replaces the unit's own 3.5.
    EXPECT_FLOAT_EQ(l->speed, 9.0f);
    // In the plain unit the target is the root object. Here the override has moved it to the
    // leader's own Body, so overridden references are resolved inside the nested copy.
    EXPECT_EQ(l->target.get(), &leader->find("Body")->gameObject());
    EXPECT_EQ(l->muzzle.get(), leader->find("Body/Muzzle"));
    // The unit template itself is untouched by the override.
    EXPECT_EQ(TemplateRef("unit").prototype()->transform().find("Body")->gameObject().getComponent<Recorder>()->label,
              "body");
}

// An override adds components and children to a nested template's inner node; references may
// point at the added children.
TEST(Templates, OverridesFitComponentsAndChildrenOntoInnerNodes) {
    hv::testing::Harness h(dataOptions());
    GameObject* fitted = instantiate(TemplateRef("fitted"));
    ASSERT_NE(fitted, nullptr);
    Transform* muzzle = fitted->transform().find("Gunner/Body/Muzzle");
    ASSERT_NE(muzzle, nullptr);
    ASSERT_NE(muzzle->gameObject().getComponent<Recorder>(), nullptr);
    // A plain unit has no recorder on its muzzle, which makes this one the work of the override.
    EXPECT_EQ(muzzle->gameObject().getComponent<Recorder>()->label, "muzzle");
    Transform* flash = muzzle->find("Flash");
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->gameObject().getComponent<Recorder>()->label, "flash");
    EXPECT_NEAR(flash->position().z, 3.0f, 1e-5f);
    // The root of the nested unit now has two linkers: its own and the added one.
    std::vector<Linker*> linkers;
    fitted->transform().find("Gunner")->gameObject().getComponents(linkers);
    ASSERT_EQ(linkers.size(), 2u);
    // Components come in order, the unit's own linker first and the added one second. The added
    // one refers to Flash, itself an added child, so such references can only be resolved once the
    // added children exist.
    EXPECT_EQ(linkers[1]->muzzle.get(), flash);
    // The nested template itself is untouched.
    EXPECT_EQ(TemplateRef("unit").prototype()->transform().find("Body/Muzzle/Flash"), nullptr);

    std::string error;
    // load returns null and puts the reason in the string; it does not throw to the caller.
    EXPECT_EQ(Templates::load("bad_fitted", &error), nullptr);
    EXPECT_NE(error.find("bad_fitted.json"), std::string::npos) << error;
    EXPECT_NE(error.find("unknown component 'NoSuchPart'"), std::string::npos) << error;
}

TEST(Templates, BadTemplatesNameTheFileAndThePath) {
    hv::testing::Harness h(dataOptions());
    // Each part must occur somewhere in the error text. The wording around the parts is left free,
    // so a message can be rephrased without breaking the test.
    struct Case { const char* name; std::vector<std::string> parts; };
    for (const Case& c : {Case{"bad_component", {"bad_component.json", "unknown component 'NoSuchThing'"}},
                          Case{"bad_field", {"bad_field.json", "Deep", "Linker", "unknown field 'sped'"}},
                          Case{"bad_syntax", {"bad_syntax.json", "line 3"}},
                          Case{"bad_ref", {"bad_ref.json", "muzzle", "no object at path 'Nowhere'"}},
                          Case{"bad_template_ref", {"bad_template_ref.json", "missing template 'missing_one'"}},
                          Case{"bad_type", {"bad_type.json", "speed", "expected a number"}},
                          Case{"bad_enabled", {"bad_enabled.json", "enabled", "expected true or false"}},
                          Case{"bad_mask", {"bad_mask.json", "detect[1]", "unknown layer 'Walls'"}},
                          Case{"not_there", {"missing template 'not_there'"}}}) {
        std::string error;
        EXPECT_EQ(Templates::load(c.name, &error), nullptr) << c.name;
        for (const std::string& part : c.parts) EXPECT_NE(error.find(part), std::string::npos) << error;
        // A fresh capture for each case makes the count below belong to one template. The load
        // above has already failed once for the same name, yet instantiate must still log its
        // error, and only one.
        hv::testing::LogCapture log;
        EXPECT_EQ(instantiate(TemplateRef(c.name)), nullptr);
        EXPECT_EQ(log.count(LogLevel::Error), 1);
    }
}

TEST(Templates, LayerMaskFieldsTakeLayersByNameNumberOrBits) {
    hv::testing::Harness h(dataOptions());
    GameObject* s = instantiate(TemplateRef("sighted"));
    ASSERT_NE(s, nullptr);
    const LayerMask mask = s->getComponent<Linker>()->detect;
    // Layer n takes bit n, so layer 3, given by number, adds 8. The named layers are looked up, so
    // the test does not depend on their numbers.
    EXPECT_EQ(mask.value, (1 << LayerMask::nameToLayer("Ground")) | (1 << LayerMask::nameToLayer("Wall")) | (1 << 3));
    EXPECT_TRUE(mask.contains(LayerMask::nameToLayer("Wall")));
    EXPECT_FALSE(mask.contains(LayerMask::nameToLayer("PlayerRobot")));
    EXPECT_EQ(static_cast<int>(s->transform().find("ByName")->gameObject().getComponent<Linker>()->detect),
              LayerMask::getMask({"PlayerRobot"}));
    // 6 is binary 110, which means layers 1 and 2: a plain number is taken as the bits themselves,
    // not as a layer number.
    EXPECT_EQ(s->transform().find("ByBits")->gameObject().getComponent<Linker>()->detect.value, 6);
    EXPECT_EQ(instantiate(*s)->getComponent<Linker>()->detect.value, mask.value);
    // The dump lists the layers: named ones by name, the rest by number.
    EXPECT_NE(dumpObject(*s).find("\"detect\": [\n        3,\n        \"Ground\",\n        \"Wall\"\n      ]"),
              std::string::npos)
        << dumpObject(*s);
}

TEST(Scenes, LoadByNameAndIndexKeepingPersistentObjects) {
    hv::testing::Harness h(dataOptions());
    ASSERT_TRUE(h.engine().boot(0));
    EXPECT_EQ(SceneManager::activeSceneName(), "First");
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 0);
    GameObject* keeper = GameObject::find("Keeper");
    ASSERT_NE(keeper, nullptr);
    auto* local = GameObject::find("Local")->getComponent<Linker>();
    // A reference in scene data may point at another object of the scene, or, as the next line
    // shows, into a template instance placed in it.
    EXPECT_EQ(local->target.get(), keeper);
    EXPECT_EQ(local->muzzle.get(), GameObject::find("U1")->transform().find("Body/Muzzle"));
    Object::dontDestroyOnLoad(keeper);
    // A Ref turns false once its object is destroyed, which a raw pointer could not tell after the
    // switch.
    Ref<GameObject> localRef = &local->gameObject();

    EXPECT_TRUE(SceneManager::loadScene("Second"));
    EXPECT_EQ(SceneManager::activeSceneName(), "First");  // switches at the end of the frame
    h.stepFrames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");
    EXPECT_FALSE(localRef);
    // The same pointer comes back: the keeper was carried over, not rebuilt in the new scene.
    EXPECT_EQ(GameObject::find("Keeper"), keeper);
    EXPECT_NE(GameObject::find("SecondRoot"), nullptr);

    AsyncOp op = SceneManager::loadSceneAsync(0);
    EXPECT_FALSE(op->isDone());
    // The operation only moves on while frames are stepped, so the test steps until it is done,
    // for at most one second.
    ASSERT_TRUE(h.stepUntil([&] { return op->isDone(); }, 1.0));
    EXPECT_EQ(SceneManager::activeSceneName(), "First");
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(GameObject::find("SecondRoot"), nullptr);
    // An unknown name or an index outside the build list is refused at once, without waiting for a
    // frame.
    EXPECT_FALSE(SceneManager::loadScene("Nowhere"));
    EXPECT_FALSE(SceneManager::loadScene(17));
}

TEST(Scenes, ABadSceneFailsWithFileAndPathAndQuits) {
    hv::testing::Harness h(dataOptions());
    ASSERT_TRUE(h.engine().boot(0));
    // The request is accepted because the name is known. The broken content only comes to light
    // when the scene is built at the end of the frame.
    EXPECT_TRUE(SceneManager::loadScene("BadScene"));
    h.stepFrames(1);
    EXPECT_TRUE(h.log().contains("BadScene.json: A/B: unknown component 'Ghost'")) << h.log().text();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_NE(Application::exitCode(), 0);
    EXPECT_EQ(SceneManager::activeSceneName(), "First");  // the old scene stays
}

TEST(Templates, DataCanSwitchAComponentOff) {
    hv::testing::Harness h(dataOptions());
    // The journal is global and may hold entries from earlier tests, so it is emptied before
    // anything is instantiated.
    journal().clear();
    GameObject* g = instantiate(TemplateRef("disabled"));
    ASSERT_NE(g, nullptr);
    auto* r = g->getComponent<Recorder>();
    EXPECT_FALSE(r->enabled());
    EXPECT_FALSE(r->isActiveAndEnabled());
    EXPECT_EQ(journal(), (std::vector<std::string>{"off.awake"}));  // awake runs, onEnable does not
    g->transform().setEnabled(false);  // a transform has no switch
    EXPECT_TRUE(g->transform().enabled());
}

TEST(Scenes, BuildListAndProjectErrorsNameTheFileAndTheEntry) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"scenes": ["Gate", 7]})", "build.json: scenes[1]: expected a scene name, found 7"},
        {R"({"scenes": ["Gate", "../secret"]})", "build.json: scenes[1]: expected a scene name, found \"../secret\""},
        {R"({"scenes": "Gate"})", "build.json: scenes: expected a list of scene names"},
        {R"(["Gate"])", "build.json: expected an object"},
        {R"({"scenes": [], "extra": 1})", "build.json: unknown key 'extra'"},
    };
    for (const Case& c : cases) {
        try {
            parseBuildList(c.text, "scenes/build.json");
            // Reached only when the parser accepts bad input, which would otherwise pass without a
            // check.
            ADD_FAILURE() << c.text;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The "//" key is let through as a comment, while other unknown keys are errors, as the
    // "extra" case shows.
    EXPECT_EQ(parseBuildList(R"({"//": "x", "scenes": ["Gate", "Loading"]})", "b.json"),
              (std::vector<std::string>{"Gate", "Loading"}));

    hv::testing::TempDir dir;
    { std::ofstream(dir.file("project.json")) << R"({"layers": {"8": "Ground", "x": "Oops"}})"; }
    hv::testing::HarnessOptions o;
    o.resourceDir = dir.path();
    // The stream above was a temporary and is closed by now, so the file is complete when the
    // harness reads it. The bad layer key is reported during this construction.
    hv::testing::Harness h(o);
    EXPECT_TRUE(h.log().contains("project.json: layers.x: expected a layer number 0..31 naming a text")) << h.log().text();
}

TEST(Templates, ANumberTooLargeForADoubleNamesTheFileAndTheLine) {
    // Found by fuzzing: the JSON library's overflow error escaped every loader.
    hv::testing::Harness h(dataOptions());
    std::string error;
    // A double ends near 1.8e308, so 1e999 cannot be held. Its first digit is the 15th character
    // of the second line, which gives the position in the message.
    EXPECT_EQ(parseTemplateText("Big", "{\"name\": \"Crate\",\n \"position\": [1e999, 0, 0]}", "templates/Big.json", &error),
              nullptr);
    EXPECT_NE(error.find("templates/Big.json: line 2 column 15: number overflow parsing '1e999'"), std::string::npos)
        << error;
}
