// The scene-effect service: the shared effect pools of the battle, and the shader swaps of the
// shared materials between the menu, battle and lowest-quality looks.
#pragma once

#include <string>
#include <vector>

#include "foundation/scene/EffectPool.h"
#include "foundation/state/Singleton.h"
#include "render/Material.h"

class SenceEffectControl : public SingletonDontDestroy<SenceEffectControl> {
public:
    hv::Ref<EffectPool> bulletEffect;            // bullet hits
    hv::Ref<EffectPool> missileEffect;           // explosions
    hv::Ref<EffectPool> laserEffect;             // laser hits
    hv::Ref<EffectPool> barrageMissileHint;      // ground warnings of the boss barrage
    hv::Ref<EffectPool> bossDeathEffectControl;  // boss-death explosions

    // Material names in the material library.
    std::vector<std::string> materials;          // shared scene materials (menu / battle)
    std::vector<std::string> materialLines;      // weapon line materials
    std::vector<std::string> materialAdditives;  // additive effect materials
    std::string materialUnlit, materialUnlitTexture, materialMobileDiffue, materialMobileAdditive;

    const hv::Shader* shaderUnlit = nullptr;
    const hv::Shader* shaderUnlitTexture = nullptr;
    const hv::Shader* shaderMobileDiffue = nullptr;
    const hv::Shader* shaderMobileAdditive = nullptr;

    // Takes the four shaders from the source materials, then gives the line and additive
    // materials their look for the quality level.
    void Init();
    void setMobileNormal();
    void setMobileWorst();
    void setMatMobileDiffue();  // battle look of the shared materials
    void setMatUnlit();         // menu look
    // Returns the playing effects of every pool but the shared explosions.
    void recycleAll();

    // Template typed access to a pool: SenceEffectControl::pool<MissileEffectControl>(s->missileEffect).
    template <class T>
    static T* pool(const hv::Ref<EffectPool>& p) {
        return dynamic_cast<T*>(p.get());
    }

    void fields(hv::Fields& f) override;

private:
    static void setShader(const std::vector<std::string>& names, const hv::Shader* shader);
    static const hv::Shader* shaderOf(const std::string& materialName);
};
