/*
 * Swaps shaders on named library materials and returns playing effects to their pools. Init runs
 * through the sceneEffectInit hook: it reads four shaders from source materials, then picks the
 * look for the quality level. The setMobile and setMat methods only hand out those stored shaders,
 * so they change nothing until Init has run.
 */
#include "foundation/scene/SenceEffectControl.h"

#include "base/Log.h"
#include "core/Fields.h"
#include "core/Registry.h"
#include "foundation/state/FoundationHooks.h"
#include "foundation/state/GlobalData.h"

using namespace hv;

HV_REGISTER_COMPONENT(SenceEffectControl);

namespace {
// The flag exists so that its initializer fills the hook during static initialization. The
// instance is looked up at call time, so a call without one does nothing.
const bool registered = [] {
    FoundationHooks::sceneEffectInit = [] {
        if (SenceEffectControl* s = SenceEffectControl::Instance()) s->Init();
    };
    return true;
}();
}  // namespace

void SenceEffectControl::fields(Fields& f) {
    f("bulletEffect", bulletEffect);
    f("missileEffect", missileEffect);
    f("laserEffect", laserEffect);
    f("barrageMissileHint", barrageMissileHint);
    f("bossDeathEffectControl", bossDeathEffectControl);
    f("materials", materials);
    f("materialLines", materialLines);
    f("materialAdditives", materialAdditives);
    f("materialUnlit", materialUnlit);
    f("materialUnlitTexture", materialUnlitTexture);
    f("materialMobileDiffue", materialMobileDiffue);
    f("materialMobileAdditive", materialMobileAdditive);
}

// Returns nullptr for an empty name silently and for an unknown name with a logged error;
// setShader then leaves its materials as they are.
const Shader* SenceEffectControl::shaderOf(const std::string& materialName) {
    if (materialName.empty()) return nullptr;
    MaterialPtr m = Material::find(materialName);
    if (!m) {
        Log::error(str("scene effects: material '", materialName, "' is not in the material library"));
        return nullptr;
    }
    return m->shader();
}

void SenceEffectControl::setShader(const std::vector<std::string>& names, const Shader* shader) {
    if (!shader) return;
    for (const std::string& n : names) {
        if (MaterialPtr m = Material::find(n))
            m->setShader(shader);
        else
            Log::error(str("scene effects: material '", n, "' is not in the material library"));
    }
}

void SenceEffectControl::Init() {
    shaderUnlit = shaderOf(materialUnlit);
    shaderUnlitTexture = shaderOf(materialUnlitTexture);
    shaderMobileDiffue = shaderOf(materialMobileDiffue);
    shaderMobileAdditive = shaderOf(materialMobileAdditive);
    // The shaders must be stored before this choice, because both branches use them.
    if (GlobalData::qualityLevel > Quality::Worst)
        setMobileNormal();
    else
        setMobileWorst();
}

void SenceEffectControl::setMobileNormal() {
    setShader(materialLines, shaderMobileAdditive);
    setShader(materialAdditives, shaderMobileAdditive);
}

// At the lowest quality neither list keeps the additive shader: lines become unlit textured and
// additive materials become diffuse.
void SenceEffectControl::setMobileWorst() {
    setShader(materialLines, shaderUnlitTexture);
    setShader(materialAdditives, shaderMobileDiffue);
}

void SenceEffectControl::setMatMobileDiffue() { setShader(materials, shaderMobileDiffue); }
void SenceEffectControl::setMatUnlit() { setShader(materials, shaderUnlit); }

void SenceEffectControl::recycleAll() {
    // The list holds pointers to the members, so no Ref is copied; an unset pool is skipped.
    for (const Ref<EffectPool>* p : {&bulletEffect, &laserEffect, &barrageMissileHint, &bossDeathEffectControl})
        if (EffectPool* e = p->get()) e->recycleAll();
}
