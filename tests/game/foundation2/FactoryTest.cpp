/*
 * Drives the object factory through its creation methods and checks what comes back, then checks
 * how the engine reports scenes with broken references. The first fixture makes the factory from
 * its service template, and its tests walk tables of member pointers, so one loop covers many
 * methods. The second fixture replaces the resource folder with three small scenes, each naming
 * something that does not exist. There the evidence is the return value of the load plus the
 * missing name in the log.
 */
#include "Fixture.h"

#include "core/GameObject.h"
#include "core/Template.h"
#include "foundation/scene/NewGameObject.h"

using namespace hv;

class FactoryTest : public Foundation2Test {
protected:
    // Each call instantiates the template again, so a test calls this once and keeps the pointer.
    // Null covers both a template that gave no object and an object without the component, hence
    // the assertion at the callers.
    NewGameObject* factory() {
        GameObject* go = instantiate(TemplateRef("services/NewGameObject"));
        return go ? go->getComponent<NewGameObject>() : nullptr;
    }
};

TEST_F(FactoryTest, FamiliesAreBoundedAndCopiesDistinct) {
    NewGameObject* f = factory();
    ASSERT_NE(f, nullptr);
    // No frame has been stepped yet, so the component must register itself as the instance during
    // instantiation.
    EXPECT_EQ(NewGameObject::Instance(), f);
    struct Family {
        const char* name;
        // A pointer to a const member function taking the number, which lets one loop drive
        // families with different methods.
        GameObject* (NewGameObject::*create)(int) const;
        size_t size;
    } families[] = {
        {"PlayerRobot", &NewGameObject::createPlayerRobot, 6},
        {"ShowRobot", &NewGameObject::createPlayerShowRobot, 6},
        {"AIRobot", &NewGameObject::createAIRobots, 8},
        {"FlyNPC", &NewGameObject::createFlyNPC, 4},
        {"Boss", &NewGameObject::createNPCBoss, 4},
        {"NPCSnipe", &NewGameObject::createNpcSnipe, 2},
        {"GunEquipment", &NewGameObject::createWeaponEquipmentGun, 8},
        {"LaserEquipment", &NewGameObject::createWeaponEquipmentLaser, 6},
        {"MissileEquipment", &NewGameObject::createWeaponEquipmentMissile, 6},
        {"GunEmitter", &NewGameObject::createWeaponEmitterGun, 2},
    };
    for (const Family& fam : families) {
        // Numbers start at 1, so 0 and size + 1 are the nearest invalid values on either side. For
        // AIRobot with size 8, 0 and 9 give null while 1 to 8 give objects.
        EXPECT_EQ((f->*fam.create)(0), nullptr) << fam.name;
        EXPECT_EQ((f->*fam.create)(static_cast<int>(fam.size) + 1), nullptr) << fam.name;
        for (int i = 1; i <= static_cast<int>(fam.size); ++i) {
            GameObject* a = (f->*fam.create)(i);
            // Fatal, because the next line reads the object's name.
            ASSERT_NE(a, nullptr) << fam.name << " " << i;
            EXPECT_NE(a->name().find(fam.name == std::string("Boss") ? "Boss" : fam.name), std::string::npos) << a->name();
        }
    }
    // Two requests for the same number must give separate objects. Moving the first to x = 5 and
    // finding the second still at zero shows that they share no transform.
    GameObject* a = f->createAIRobots(1);
    GameObject* b = f->createAIRobots(1);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "AIRobot1");
    a->transform().setPosition(Vector3(5, 0, 0));
    EXPECT_EQ(b->transform().position(), Vector3::zero);
    // A created object has no parent, so the caller decides where it belongs.
    EXPECT_EQ(a->transform().parent(), nullptr);

    // The building ignores its argument.
    for (int i : {-3, 0, 1, 99}) {
        // In contrast to the families above, -3, 0 and 99 are no reason for a null result here.
        GameObject* d = f->createNPCDefense(i);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->name(), "NPCDefense");
    }
}

TEST_F(FactoryTest, EverySingleTemplateGivesAnObject) {
    NewGameObject* f = factory();
    ASSERT_NE(f, nullptr);
    // These methods take no number, so they need their own pointer type. The table is kept by
    // hand: a new method is covered once it is added here.
    GameObject* (NewGameObject::*singles[])() const = {
        &NewGameObject::createWeaponEmitterLaser, &NewGameObject::createWeaponEmitterMissile, &NewGameObject::createMineMissile,
        &NewGameObject::createUIPlay, &NewGameObject::createUIMain, &NewGameObject::createUIChangeLevel,
        &NewGameObject::createUIPlayerInfo, &NewGameObject::createUIPromptInfo, &NewGameObject::createUISetting,
        &NewGameObject::createUIEveryDayTask, &NewGameObject::createUISevenDayLoad, &NewGameObject::createUISalesPromotion,
        &NewGameObject::createUIRobotHouse, &NewGameObject::createUIChapterReward, &NewGameObject::createUILevelChapter,
        &NewGameObject::createUIRobotUpgrade, &NewGameObject::createUIRobotShow, &NewGameObject::createUIWeaponsShow,
        &NewGameObject::createUISpecialEquipsShow, &NewGameObject::createUIWeaponUpgrade,
        &NewGameObject::createUISpecilEquipUpgrade, &NewGameObject::createUILevelStart, &NewGameObject::createUIShop,
        &NewGameObject::createUIPurchaseGold, &NewGameObject::createUIPlayPause, &NewGameObject::createUIPlaySuccess,
        &NewGameObject::createUIPlayFail, &NewGameObject::createUILoading, &NewGameObject::createUIExit,
        &NewGameObject::createUIRate, &NewGameObject::createUIHintPanel, &NewGameObject::createUIShowFullScreenSmall,
        &NewGameObject::createUIHandHint, &NewGameObject::createUICredits, &NewGameObject::createUISalePush,
        &NewGameObject::createUIBtnWeaponBullet, &NewGameObject::createUIBtnWeaponLaser,
        &NewGameObject::createUIBtnWeaponMissile};
    for (auto create : singles) EXPECT_NE((f->*create)(), nullptr);

    // Unset templates give nothing, without an error.
    NewGameObject empty;
    EXPECT_EQ(empty.createUIMain(), nullptr);
    // Ignoring the number does not bypass the template check: without a template the building is
    // null too.
    EXPECT_EQ(empty.createNPCDefense(1), nullptr);
    EXPECT_EQ(empty.createUIPlayFail(), nullptr);
    // The count covers the whole log of this test, so an error raised by one of the calls in the
    // loop above would show up here as well.
    EXPECT_EQ(h().log().count(LogLevel::Error), 0) << h().log().text();
}

class BadSceneTest : public Foundation2Test {
protected:
    // SetUp calls this while building the harness, so the folder has to be written here, before
    // the engine starts. The folder object is a member of the base fixture and therefore outlives
    // the harness, which TearDown destroys first.
    hv::testing::HarnessOptions options() override {
        // Each scene breaks a different kind of reference: a template path inside a component's
        // list, the template of a scene object, and the clip of an audio source.
        resources_ = makeResourceDir(
            {{"Broken", R"({"name": "Broken", "objects": [{"name": "Factory", "components": [
                {"type": "NewGameObject", "AIRobots": ["enemies/AIRobot1", "enemies/NoSuchRobot"]}]}]})"},
             {"BrokenService", R"({"name": "BrokenService", "objects": [{"template": "services/NoSuchService"}]})"},
             {"BrokenSound", R"({"name": "BrokenSound", "objects": [{"name": "Voice", "components": [
                {"type": "AudioSource", "clip": "NoSuchRecipe"}]}]})"}});
        hv::testing::HarnessOptions o;
        o.resourceDir = resources_->path();
        return o;
    }
};

TEST_F(BadSceneTest, AMissingTemplateFailsTheLoadByName) {
    EXPECT_FALSE(h().engine().loadSceneNow("Broken"));
    EXPECT_TRUE(h().log().contains("enemies/NoSuchRobot")) << h().log().text();
    // The failed scene contained a factory component, and it must not stay behind as the
    // registered instance.
    EXPECT_EQ(NewGameObject::Instance(), nullptr);
    EXPECT_FALSE(h().engine().loadSceneNow("BrokenService"));
    EXPECT_TRUE(h().log().contains("services/NoSuchService")) << h().log().text();
    // The log keeps growing over the three loads. Each check looks for a name that occurs in one
    // scene, so an earlier failure cannot satisfy a later check.
    EXPECT_FALSE(h().engine().loadSceneNow("BrokenSound"));
    EXPECT_TRUE(h().log().contains("no sound recipe 'NoSuchRecipe'")) << h().log().text();
}
