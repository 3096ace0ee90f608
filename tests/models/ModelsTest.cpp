// The visual models under resources/templates/models: every one loads and binds its clips
// without a warning, and each kind carries the nodes and clips the game code looks up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "anim/Animation.h"
#include "core/GameObject.h"
#include "core/Template.h"
#include "core/Transform.h"
#include "harness/Harness.h"
#include "render/LineRenderer.h"
#include "render/ParticleSystem.h"
#include "render/RenderModule.h"
#include "render/Renderer.h"

using namespace hv;

namespace {

// Turns each file into the name that TemplateRef takes: bosses/Tank.json under the root becomes
// "models/bosses/Tank".
std::vector<std::string> modelNames() {
    std::vector<std::string> out;
    const std::filesystem::path root = std::filesystem::path(HV_RESOURCE_DIR) / "templates" / "models";
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().extension() == ".json") {
            std::string rel = std::filesystem::relative(e.path(), root).replace_extension("").generic_string();
            out.push_back("models/" + rel);
        }
    // Directory iteration has no defined order; sorting makes the test visit the models in the
    // same order on every machine.
    std::sort(out.begin(), out.end());
    return out;
}

int renderersUnder(GameObject& g) {
    std::vector<Renderer*> rs;
    g.getComponentsInChildren(rs, true);
    return static_cast<int>(rs.size());
}

}  // namespace

// Loads every model into one engine, plays every clip for a moment and judges the log only at the
// end. The models all stay in the scene together until then.
TEST(Models, EveryModelLoadsAndBindsItsClipsWithoutAWarning) {
    hv::testing::Harness h;
    const auto names = modelNames();
    // Guards against a vacuous pass: with few or no files found, the loop below would check next
    // to nothing.
    ASSERT_GE(names.size(), 60u);
    for (const std::string& name : names) {
        GameObject* g = instantiate(TemplateRef(name));
        ASSERT_NE(g, nullptr) << name;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        const bool boss = name.rfind("models/bosses/", 0) == 0;
        // Keeps the drawing cost of a model bounded: up to 80 renderers for a boss, 40 for the
        // rest.
        EXPECT_LE(renderersUnder(*g), boss ? 80 : 40) << name;
        // Every clip plays: the engine warns about a curve whose node is missing.
        std::vector<Animation*> anims;
        g->getComponentsInChildren(anims, true);
        for (Animation* a : anims)
            for (const std::string& c : a->clipNames()) {
                a->play(c);
                // Each clip is advanced by hand here, so it is evaluated at least once before the
                // next play() takes over.
                a->step(0.1f);
            }
    }
    h.stepFrames(2);
    // The harness captures the log from before its engine starts, so a warning from startup fails
    // this too. The whole log is printed on failure, because the count alone would not name the
    // model.
    EXPECT_EQ(h.log().count(LogLevel::Warning), 0) << h.log().text();
    EXPECT_EQ(h.log().count(LogLevel::Error), 0) << h.log().text();
}

// The nodes and clips that the robot, enemy and boss code finds by name or path.
TEST(Models, EachKindCarriesItsNodesAndClips) {
    hv::testing::Harness h;
    // Each model of a case must have all of its nodes and clips. A model may appear in several
    // cases, so a case can add what only some of a group carry: Warden is in the walker case and
    // again in the one for MountTop.
    struct Case {
        std::vector<std::string> models, nodes, clips;
    };
    // Paths run from the model's root, with a slash between parent and child, and must match the
    // names in the template exactly.
    const std::vector<std::string> walkerNodes = {
        "xiaShen", "xiaShen/Hips/Pelvis", "shangShen", "shangShen/Torso/Chest", "shangShen/cameraNormalPos",
        "shangShen/cameraFlyPos", "shangShen/cameraDir", "shangShen/cameraDirToPlayer", "shangShen/Torso/MountLeft",
        "shangShen/Torso/MountRight", "shangShen/Torso/DamagePoint", "shangShen/Torso/Center",
        "shangShen/Torso/CenterLeft", "shangShen/Torso/CenterRight", "shangShen/Torso/CenterEmitter",
        "shangShen/Torso/ThrusterUp", "shangShen/Torso/ThrusterDown_01", "shangShen/Torso/ThrusterDown_02",
        "shangShen/Torso/FlyBack", "ShadowLow", "ShadowHigh"};
    const std::vector<std::string> walkerClips = {"Zou", "ZhanLi", "QiTiao", "ChongCi", "SiWang", "SiWang_01", "XiaLuo"};
    const std::vector<Case> cases = {
        {{"robots/Rook", "robots/Warden", "robots/Bastion", "robots/Striker", "robots/Titan", "robots/Valkyrie",
          "enemies/Scout", "enemies/Trooper", "enemies/Lancer", "enemies/Brute", "enemies/Sentinel",
          "enemies/Juggernaut", "enemies/Escort", "enemies/EscortHeavy"},
         walkerNodes, walkerClips},
        {{"robots/Warden", "enemies/Scout", "enemies/Juggernaut"}, {"shangShen/Torso/MountTop"}, {}},
        {{"enemies/Drone", "enemies/Gunship", "enemies/Hornet", "enemies/Raptor"},
         {"shangShen", "shangShen/Hull/Body", "shangShen/MountLeft", "shangShen/MountRight", "shangShen/MountTop",
          "shangShen/DamagePoint", "shangShen/Center", "shangShen/CenterLeft", "shangShen/CenterRight"},
         {"Hover"}},
        {{"enemies/Courier"}, {"shangShen/Torso/Chest", "shangShen/Torso/Center", "shangShen/Torso/DamagePoint",
                               "shangShen/cameraPosition"}, {"Zou", "ZhanLi"}},
        {{"enemies/Hauler"}, {"Body/Chassis", "Center", "DamagePoint", "cameraPosition"}, {"Zou", "ZhanLi"}},
        {{"enemies/DefenseStation"}, {"Station/Body", "Base", "Center", "DamagePoint", "CameraPosition"}, {"Idle", "Fall"}},
        {{"bosses/Tank"},
         {"Hull/Body", "Hull/Turret", "Hull/Turret/Cannon/MountOne", "Hull/Turret/NormalMissileEquipment/MountTwo",
          "Hull/Turret/BarrageMissileEquipment/MountLock", "Hull/Turret/CenterPos", "Tracks", "TrackLeft/Wheel_1",
          "TrackRight/Wheel_4", "Center", "ExplosionPoints/P6"},
         {"BOSS_ZL", "BOSS_Zou", "BOSS_PTGJ", "BOSS_DMGJ"}},
        {{"bosses/Engineer"}, {"shangShen", "shangShen/Torso/Chest", "shangShen/Torso/MountOne",
                               "shangShen/Torso/MountTwo", "Center", "ExplosionPoints/P6"},
         {"ZhanLi", "Zou", "SiWang_01"}},
        {{"bosses/Fire"}, {"shangShen", "shangShen/Torso/MountOne", "shangShen/Torso/MountTwo",
                           "shangShen/Torso/fireThruster", "Center", "ExplosionPoints/P6"},
         {"ZhanLi", "Zou"}},
        {{"bosses/Ship"}, {"shangShen", "shangShen/Hull/Body", "shangShen/Hull/Turret/MountOne", "shangShen/Hull/MountTwo",
                           "shangShen/Center", "shangShen/ExplosionPoints/P6"},
         {"Hover"}},
        {{"projectiles/BossMineMissile"}, {"RoundLight"}, {}},
        {{"projectiles/BossFireMissile"}, {"FireBack", "FirePatch"}, {}},
    };
    for (const Case& c : cases)
        for (const std::string& m : c.models) {
            // The names in the table leave out the common folder: "robots/Rook" loads
            // "models/robots/Rook".
            GameObject* g = instantiate(TemplateRef("models/" + m));
            ASSERT_NE(g, nullptr) << m;
            // EXPECT rather than ASSERT, so that one run reports every missing node of a model.
            for (const std::string& n : c.nodes) EXPECT_NE(g->transform().find(n), nullptr) << m << ": " << n;
            Animation* a = g->getComponent<Animation>();
            for (const std::string& clip : c.clips) {
                // Checked inside the loop on purpose: a model whose case lists no clips, such as
                // projectiles/BossMineMissile, passes without an Animation.
                ASSERT_NE(a, nullptr) << m;
                EXPECT_TRUE(a->hasClip(clip)) << m << ": " << clip;
            }
        }
    // Thruster flames start hidden and carry their own flicker clip.
    GameObject* rook = instantiate(TemplateRef("models/robots/Rook"));
    Transform* up = rook->transform().find("shangShen/Torso/ThrusterUp");
    // ASSERT, because the next lines dereference the node. That find() returns it although it is
    // inactive is part of what is checked.
    ASSERT_NE(up, nullptr);
    EXPECT_FALSE(up->gameObject().activeSelf());
    ASSERT_NE(up->gameObject().getComponent<Animation>(), nullptr);
    EXPECT_TRUE(up->gameObject().getComponent<Animation>()->hasClip("ThrusterUV"));
    // The starter robot has two mounts only.
    EXPECT_EQ(rook->transform().find("shangShen/Torso/MountTop"), nullptr);
}

// Effects wait for the code to start them, then end by themselves; their particle counts stay
// modest (they are skipped at the lowest quality, and cheap above it).
TEST(Models, EffectsStartOnDemandAndStayCheap) {
    hv::testing::Harness h;
    std::string err;
    auto null = createRenderModule(RenderBackend::Null, 320, 240, &err);  // it advances the particles
    ASSERT_NE(null, nullptr) << err;
    // Has to be in the engine before the frames below are stepped; without it no particle would
    // move or expire. The pointer is moved, so the local is empty from here on.
    h.engine().addModule(std::move(null));
    for (const char* name : {"models/effects/Explosion", "models/effects/BossDeathExplosion", "models/effects/BulletHit",
                             "models/effects/LaserHit", "models/effects/MuzzleFlash", "models/effects/ShellCasings",
                             "models/effects/LaserMuzzleGlow"}) {
        GameObject* g = instantiate(TemplateRef(name));
        ASSERT_NE(g, nullptr) << name;
        std::vector<ParticleSystem*> ps;
        g->getComponentsInChildren(ps, true);
        ASSERT_FALSE(ps.empty()) << name;
        int budget = 0;
        for (ParticleSystem* p : ps) {
            // No frame has run since the effect was created, so this looks at the state that the
            // template itself sets.
            EXPECT_FALSE(p->isPlaying()) << name << " plays before it is asked to";
            budget += p->maxParticles();
        }
        // The limit holds for the whole effect, not for each system: two systems of 30 and 50 just
        // pass, 30 and 51 do not.
        EXPECT_LE(budget, 80) << name;
    }
    // A fresh instance with its own list of systems; the explosion from the loop above is never
    // started.
    GameObject* boom = instantiate(TemplateRef("models/effects/Explosion"));
    std::vector<ParticleSystem*> ps;
    boom->getComponentsInChildren(ps, true);
    for (ParticleSystem* p : ps) p->play(false);
    h.stepSeconds(0.1);
    int live = 0;
    for (ParticleSystem* p : ps) live += p->particleCount();
    // Early in the effect, 0.1 seconds after the start, the burst has to be visible. This also
    // keeps the last check honest, since an effect that emitted nothing would end at zero as well.
    EXPECT_GT(live, 20);
    h.stepSeconds(1.5);
    live = 0;
    // A system still playing adds 1 even with no particles alive, so the sum is zero only when,
    // 1.6 seconds after the start, every particle is gone and every system has stopped by itself.
    for (ParticleSystem* p : ps) live += p->particleCount() + (p->isPlaying() ? 1 : 0);
    EXPECT_EQ(live, 0);
}
