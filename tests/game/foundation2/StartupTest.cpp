/*
 * Boots the game on null render and audio back ends from a patched Gate scene and checks that it
 * reaches Main with the foundation services alive. The fixture's options() writes the three scenes
 * into a resource directory and points the harness at it, so the test itself just adds the
 * modules, boots and steps frames. The modules have to be added before boot(). The singletons are
 * looked up after Main has become active, which shows that they outlived the change of scene.
 */
#include "Fixture.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "audio/Audio.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "foundation/platform/AdsController.h"
#include "foundation/platform/BubbleInfoUGUI.h"
#include "foundation/platform/TaskControl.h"
#include "foundation/scene/NewGameObject.h"
#include "foundation/scene/PlayMusicControl.h"
#include "foundation/scene/PlaySoundControl.h"
#include "foundation/scene/SenceEffectControl.h"
#include "input/Input.h"
#include "render/RenderModule.h"
#include "ui/UIModule.h"

using namespace hv;
using nlohmann::json;

namespace {
json readScene(const std::string& name) {
    std::ifstream in(std::string(HV_RESOURCE_DIR) + "/scenes/" + name + ".json");
    // A missing or empty scene file makes parse throw, so a wrong resource path fails the test
    // here and not later as an empty scene.
    return json::parse(in);
}

// The gate scene with the persistent services of the foundation (unless it places them
// already): the factory, sound, music and scene effects active, the ads objects inactive and
// switched on by the gate.
std::string gateWithServices() {
    json gate = readScene("Gate");
    // The text is taken once, before anything is added, so the search in add sees what the scene
    // itself places and not the nodes pushed below.
    std::string text = gate.dump();
    auto add = [&](const char* tpl, bool active) {
        if (text.find(std::string("services/") + tpl) != std::string::npos) return;
        json node = {{"template", std::string("services/") + tpl}, {"name", tpl}};
        if (!active) node["active"] = false;
        gate["objects"].push_back(node);
    };
    add("NewGameObject", true);
    add("PlaySoundControl", true);
    add("PlayMusicControl", true);
    add("SenceEffectControl", true);
    add("AdsController", false);
    add("BubbleInfoUGUI", false);
    for (json& o : gate["objects"])
        if (o.contains("components"))
            for (json& c : o["components"])
                if (c.value("type", "") == "ATTCheck") {
                    json objs = json::array();
                    for (const char* n : {"AdsController", "BubbleInfoUGUI"}) objs.push_back(n);
                    // The non-const operator[] inserts null for a missing key, and empty() is true
                    // for null as well as for [], so the names go in when the list is missing,
                    // null or empty. A list the scene already fills is kept.
                    if (c["adsObjs"].empty()) c["adsObjs"] = objs;
                }
    return gate.dump(1);
}
}  // namespace

class StartupTest : public Foundation2Test {
protected:
    hv::testing::HarnessOptions options() override {
        resources_ = makeResourceDir({{"Gate", gateWithServices()},
                                      {"Loading", readScene("Loading").dump()},
                                      {"Main", readScene("Main").dump()}});
        hv::testing::HarnessOptions o;
        o.resourceDir = resources_->path();
        return o;
    }
    void TearDown() override {
        // bInit is static and would outlive this test, so it is cleared for the next start-up in
        // the same process.
        BubbleInfoUGUI::bInit = false;
        Foundation2Test::TearDown();
    }
};

TEST_F(StartupTest, GateToMainWithTheServices) {
    // The headless game's modules that the start-up touches.
    std::string error;
    auto render = createRenderModule(RenderBackend::Null, 1280, 720, &error);
    ASSERT_TRUE(render) << error;
    h().engine().addModule(std::make_unique<InputModule>());
    h().engine().addModule(std::move(render));
    h().engine().addModule(std::make_unique<UIModule>());
    h().engine().addModule(std::make_unique<AudioModule>(AudioBackend::Null));
    ASSERT_TRUE(h().engine().boot(0)) << h().log().text();
    ASSERT_TRUE(h().stepUntil([] { return SceneManager::activeSceneName() == "Main"; }, 5.0)) << h().log().text();
    // Main counts as active as soon as its name is set; two more frames let its objects start
    // before they are looked up.
    h().stepFrames(2);

    ASSERT_NE(NewGameObject::Instance(), nullptr);
    EXPECT_NE(NewGameObject::Instance()->createPlayerRobot(1), nullptr);
    ASSERT_NE(PlaySoundControl::Instance(), nullptr);
    EXPECT_NE(PlaySoundControl::Instance()->source(SoundID::UI_Button), nullptr);
    EXPECT_GT(GameObject::find("PlaySoundControl")->getComponentsInChildren<AudioSource>(true).size(), 50u);
    ASSERT_NE(PlayMusicControl::Instance(), nullptr);
    EXPECT_NE(SenceEffectControl::Instance()->shaderMobileAdditive, nullptr);
    EXPECT_NE(AdsController::AdInstance(), nullptr);
    EXPECT_NE(BubbleInfoUGUI::Instance(), nullptr);
    EXPECT_EQ(TaskControl::tasks.size(), 3u);
    EXPECT_TRUE(h().log().contains("Enter_Game"));
    EXPECT_EQ(h().log().count(LogLevel::Error), 0) << h().log().text();
}
