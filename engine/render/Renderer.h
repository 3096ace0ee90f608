// Renderers: what a camera draws, with world bounds, visibility and a material.
//
// Visibility: after the frame's late updates each live renderer is tested against every live
// camera that sees its layer (a frustum test on its world bounds). A mesh whose transform, layer
// and cameras are as in the last pass keeps its answer without a test. When that changes, every
// behaviour on the renderer's object gets onBecameVisible / onBecameInvisible, once per change.
// A renderer that is disabled while visible becomes invisible (the callback follows in the next
// pass); one whose object is deactivated simply starts invisible when it is active again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Shapes.h"
#include "math/Math.h"
#include "render/Material.h"

namespace hv {

class Camera;

enum class RendererKind { Mesh, Line, Trail, Particles };

class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& o);
    ~Renderer() override;

    virtual RendererKind kind() const = 0;
    // World-space bounds.
    virtual Bounds bounds() const = 0;
    // Seen by at least one camera after the last visibility pass.
    bool isVisible() const { return visible_; }
    // Inside this camera's view now (its culling mask and frustum), whatever the last pass said.
    bool isVisibleFrom(const Camera& cam) const;

    // The renderer's material (shared unless material() made it its own).
    const MaterialPtr& sharedMaterial() const;
    void setSharedMaterial(MaterialPtr m);
    // This renderer's own copy of its material, made on first use.
    const MaterialPtr& material();
    void setMaterial(MaterialPtr m);
    // A per-renderer colour multiplied into the material's (white by default).
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }

    // The share of the renderer drawn, 0..1 (1 by default). Below 1 an opaque mesh drops the rest
    // of its pixels in an ordered screen-door pattern, so a fading object needs no sorting and
    // keeps writing depth where it draws; the pattern keeps the nearest sixteenth. Blended meshes,
    // lines, trails and particles give that share of their light (their alpha scaled). Below 1/32
    // nothing is drawn, from 31/32 on an opaque mesh is drawn whole. Set by code, not saved.
    float fade() const { return fade_; }
    void setFade(float f) { fade_ = f < 0.0f ? 0.0f : f > 1.0f ? 1.0f : f; }
    // A perspective camera draws the renderer fading out as its bounds come within this distance
    // in front of the near plane, by the square of their depth, and not at all once they reach it
    // (0, the default: never). For effects that would cover the view close to the eye.
    float nearFade() const { return nearFade_; }
    void setNearFade(float distance) { nearFade_ = distance > 0.0f ? distance : 0.0f; }
    // The share that this camera draws: fade() and the near fade together.
    float coverageFrom(const Camera& cam) const;

    // Accepted for compatibility; baked lighting is not drawn.
    int lightmapIndex() const { return lightmapIndex_; }
    void setLightmapIndex(int i) { lightmapIndex_ = i; }
    Vector4 lightmapScaleOffset() const { return lightmapScaleOffset_; }
    void setLightmapScaleOffset(Vector4 v) { lightmapScaleOffset_ = v; }
    bool useLightProbes() const { return useLightProbes_; }
    void setUseLightProbes(bool on) { useLightProbes_ = on; }
    bool castShadows() const { return castShadows_; }
    void setCastShadows(bool on) { castShadows_ = on; }
    bool receiveShadows() const { return receiveShadows_; }
    void setReceiveShadows(bool on) { receiveShadows_ = on; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int o) { sortingOrder_ = o; }

    void fields(Fields& f) override;

    // Internal: slot in the live list and visibility bookkeeping.
    int liveSlot() const { return slot_; }
    void setVisibleFlag(bool v) { visible_ = v; }

protected:
    // The material used when none is named.
    virtual MaterialPtr fallbackMaterial() const { return Material::defaultMaterial(); }
    void onAwake() override;
    void onLive() override;
    void onUnlive() override;
    void onRemoved() override;

private:
    std::string materialName_;
    MaterialPtr material_;
    bool ownsInstance_ = false;
    Color tint_ = Color::white;
    float fade_ = 1.0f;
    float nearFade_ = 0.0f;
    int lightmapIndex_ = -1;
    Vector4 lightmapScaleOffset_{1, 1, 0, 0};
    bool useLightProbes_ = true;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
    int sortingOrder_ = 0;
    bool visible_ = false;
    int slot_ = -1;
    friend class RenderWorld;
};

// Draws one of the built-in shapes.
class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& o);

    RendererKind kind() const override { return RendererKind::Mesh; }
    Bounds bounds() const override;
    // Object-space bounds of the shape.
    Bounds localBounds() const { return Shapes::mesh(shape_).bounds; }

    ShapeKind shape() const { return shape_; }
    void setShape(ShapeKind s);
    // The world matrix the renderer was last drawn or tested with (refreshed by bounds()).
    const Matrix4x4& worldMatrix() const;

    void fields(Fields& f) override;

private:
    ShapeKind shape_ = ShapeKind::Cube;
    mutable std::uint32_t cachedVersion_ = 0;
    mutable const Transform* cachedFor_ = nullptr;
    mutable Bounds cachedBounds_;
};

enum class LightType { Directional = 1, Point = 2, Spot = 3 };

// A light. The strongest live directional light lights the scene; point and spot lights are
// accepted and not drawn.
class Light final : public Component {
public:
    Light() = default;
    Light(const Light& o) = default;
    ~Light() override;

    LightType type() const { return type_; }
    void setType(LightType t) { type_ = t; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float intensity() const { return intensity_; }
    void setIntensity(float i) { intensity_ = i; }
    float range() const { return range_; }
    void setRange(float r) { range_ = r; }
    int cullingMask() const { return cullingMask_; }
    void setCullingMask(int m) { cullingMask_ = m; }

    // The light that lights the scene now, or nullptr (a default light is used).
    static Light* sun();

    void fields(Fields& f) override;

protected:
    void onLive() override;
    void onUnlive() override;

private:
    LightType type_ = LightType::Directional;
    Color color_ = Color(1.0f, 0.96f, 0.84f, 1.0f);
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    int cullingMask_ = ~0;
    bool registered_ = false;
};

// Scene-wide lighting settings (scene "settings.lighting": { "ambient": colour,
// "lightDirection": [x,y,z], "lightColor": colour, "lightIntensity": n, "skyColor": colour,
// "horizonColor": colour, "fogColor": colour, "fogStart": n, "fogEnd": n }).
struct LightingSettings {
    Color ambient = Color(0.42f, 0.45f, 0.5f, 1.0f);
    // Used when no directional light is live.
    Vector3 defaultLightDirection = Vector3(-0.35f, -0.8f, 0.5f);
    Color defaultLightColor = Color(1.0f, 0.96f, 0.86f, 1.0f);
    float defaultLightIntensity = 1.0f;
    // The sky that perspective cameras clearing with Skybox draw: a gradient from the horizon
    // colour (the fog colour when fog is on and none is given) up to the sky colour. Without a
    // sky colour such cameras clear with their background colour.
    bool hasSky = false;
    Color skyColor = Color::white;
    bool hasHorizon = false;
    Color horizonColor = Color::white;
    // Linear distance fog on meshes (additive ones excepted); off unless fogEnd > fogStart.
    Color fogColor = Color(0.7f, 0.75f, 0.8f, 1.0f);
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    bool fog() const { return fogEnd > fogStart; }
    Color horizon() const { return hasHorizon ? horizonColor : fog() ? fogColor : skyColor; }
    static LightingSettings& current();
};

// Baked lighting: accepted and kept for readers, not drawn (the scene is lit by its directional
// light and ambient colour).
struct LightmapData {
    std::uint32_t lightmapColor = 0;  // overlay texture id
    std::uint32_t lightmapDir = 0;
};
class LightmapSettings {
public:
    static const std::vector<LightmapData>& lightmaps();
    static void setLightmaps(std::vector<LightmapData> maps);
    // The scene's light-probe set, by name ("" for none).
    static const std::string& lightProbes();
    static void setLightProbes(const std::string& name);
};

// The set of live renderers and the visibility pass.
class RenderWorld {
public:
    static const std::vector<Renderer*>& renderers();
    // Tests every live renderer against the live cameras and delivers the callbacks.
    static void updateVisibility();
    // Advances trails and particle systems by the frame's time.
    static void updateEffects();
    // Number of renderers whose visibility changed in the last pass.
    static int lastChanges();

    // Internal: registration.
    static void add(Renderer* r);
    static void remove(Renderer* r);
    static void queueInvisible(Renderer* r);
    // A renderer's bounds changed other than by its transform (a mesh's shape).
    static void boundsChanged(Renderer* r);
};

}  // namespace hv
