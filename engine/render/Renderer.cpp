/*
 * Keeps the list of live renderers and lights, and works out which renderers some camera sees. A
 * renderer joins a packed list when it goes live and leaves it when it stops being live; slot_ is
 * its index there, and a parallel list holds what culling needs. updateVisibility compares that
 * cache with the transforms, layers and cameras as they are now, sets the flags that changed, and
 * then calls the behaviours. The shared state sits in function-local statics with no locking, so
 * calls must not overlap on different threads.
 */
#include "render/Renderer.h"

#include <algorithm>

#include "core/Behaviour.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "base/Log.h"
#include "core/Registry.h"
#include "core/Transform.h"
#include "render/Camera.h"
#include "render/EnumField.h"

namespace hv {

HV_REGISTER_COMPONENT(MeshRenderer);
HV_REGISTER_COMPONENT(Light);

namespace {

// Holds a Ref and not a bare pointer, since a callback delivered earlier in the list may destroy
// this renderer; delivery skips a Ref that gives null.
struct VisibilityChange {
    Ref<Renderer> renderer;
    bool visible;
};

// A copy of a camera's values, so the last pass can still be compared after the camera has moved
// or gone.
struct CameraCull {
    Frustum frustum;
    int mask;
};

// Compares exactly and in order. The same cameras listed in another order count as changed, which
// costs a retest but cannot give a wrong answer.
bool sameCameras(const std::vector<CameraCull>& a, const std::vector<CameraCull>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].mask != b[i].mask) return false;
        for (size_t k = 0; k < 6; ++k) {
            const Plane &p = a[i].frustum.planes[k], &q = b[i].frustum.planes[k];
            if (p.normal != q.normal || p.distance != q.distance) return false;
        }
    }
    return true;
}

// What the visibility pass keeps of each live renderer, packed beside the live list: a mesh's
// bounds change only with its transform (or its shape), so they are remade only then, and a
// renderer that kept its bounds and layer under unchanged cameras keeps its answer.
struct CullEntry {
    // Taken in RenderWorld::add and not owned, so the entry must leave the list before the object
    // goes.
    const Transform* transform = nullptr;
    const GameObject* object = nullptr;
    std::uint32_t version = 0;  // transform version of bounds; 0: remake
    Bounds bounds;
    Bounds local;  // a mesh's shape bounds
    int layer = -1;  // layer of the last test; -1: not tested yet
    bool mesh = false;
    bool visible = false;  // the renderer's flag, as this pass last set it
};

// The vectors used within one pass are kept here so that their memory is reused by the next.
struct WorldState {
    std::vector<Renderer*> live;
    std::vector<CullEntry> cull;  // parallel to live
    std::vector<CameraCull> lastCameras;
    // Renderers that left live while visible. The pass no longer walks them, so their callback
    // waits here.
    std::vector<Ref<Renderer>> pendingInvisible;
    std::vector<VisibilityChange> changes;
    std::vector<CameraCull> cameras;
    std::vector<Behaviour*> scratch;
    int lastChanges = 0;
    std::uint32_t layerChanges = 0;  // GameObject::layerChanges() at the last pass
};
WorldState& world() {
    static WorldState w;
    return w;
}

std::vector<Light*>& lightList() {
    static std::vector<Light*> l;
    return l;
}

// The axis-aligned box around the transformed box. The centre moves as a point, and each world
// extent sums the absolute values of one matrix row times the local extents (glm indexes the
// column first). A cube of extents 0.5 turned 45 degrees about y gets an x extent of 0.707 * 0.5 +
// 0.707 * 0.5 = 0.707.
Bounds transformBounds(const Bounds& local, const Matrix4x4& m) {
    Bounds out;
    out.center = m.multiplyPoint3x4(local.center);
    const glm::mat4& g = m.m;
    const Vector3 e = local.extents;
    out.extents = {std::fabs(g[0][0]) * e.x + std::fabs(g[1][0]) * e.y + std::fabs(g[2][0]) * e.z,
                   std::fabs(g[0][1]) * e.x + std::fabs(g[1][1]) * e.y + std::fabs(g[2][1]) * e.z,
                   std::fabs(g[0][2]) * e.x + std::fabs(g[1][2]) * e.y + std::fabs(g[2][2]) * e.z};
    return out;
}

}  // namespace

// ---- Renderer

Renderer::Renderer(const Renderer& o)
    : Component(o),
      materialName_(o.materialName_),
      material_(o.material_),
      tint_(o.tint_),
      fade_(o.fade_),
      nearFade_(o.nearFade_),
      lightmapIndex_(o.lightmapIndex_),
      lightmapScaleOffset_(o.lightmapScaleOffset_),
      useLightProbes_(o.useLightProbes_),
      castShadows_(o.castShadows_),
      receiveShadows_(o.receiveShadows_),
      sortingOrder_(o.sortingOrder_) {}

// The live list holds bare pointers, so a renderer still in it must leave now. The derived part is
// already destroyed here, so remove must not call kind() or bounds().
Renderer::~Renderer() {
    if (slot_ >= 0) RenderWorld::remove(this);
}

void Renderer::fields(Fields& f) {
    // material() may have put an instance in place without touching materialName_, so the name is
    // read back from the material in use.
    if (f.mode() == Fields::Mode::Dump && material_) materialName_ = material_->name();
    f("material", materialName_);
    if (f.mode() == Fields::Mode::Load) {
        material_ = nullptr;  // resolved on first use, after the scene's materials are known
        ownsInstance_ = false;
    }
    f("color", tint_);
    f("nearFade", nearFade_);
    // Written as a negated >= so that NaN is caught too; a test for nearFade_ < 0 would let it
    // through.
    if (f.mode() == Fields::Mode::Load && !(nearFade_ >= 0.0f)) {
        Log::error(str("Renderer: nearFade ", nearFade_, " is not a distance of 0 or more; the renderer does not fade"));
        nearFade_ = 0.0f;
    }
    f("lightmapIndex", lightmapIndex_);
    f("lightmapScaleOffset", lightmapScaleOffset_);
    f("useLightProbes", useLightProbes_);
    f("castShadows", castShadows_);
    f("receiveShadows", receiveShadows_);
    f("sortingOrder", sortingOrder_);
}

// Looks the material up at the first call and keeps it, hence the const_cast. An empty name leads
// to the virtual fallbackMaterial().
const MaterialPtr& Renderer::sharedMaterial() const {
    if (!material_) {
        auto* self = const_cast<Renderer*>(this);
        self->material_ = materialName_.empty() ? fallbackMaterial() : Material::named(materialName_);
    }
    return material_;
}

// Null selects the fallback. Clearing ownsInstance_ makes the next material() copy the new
// material, so edits do not reach its other users.
void Renderer::setSharedMaterial(MaterialPtr m) {
    material_ = m ? std::move(m) : fallbackMaterial();
    materialName_ = material_->name();
    ownsInstance_ = false;
}

// Goes through sharedMaterial() so that a name not yet looked up is resolved before the copy. From
// then on sharedMaterial() returns the copy as well, as both read material_.
const MaterialPtr& Renderer::material() {
    if (!ownsInstance_) {
        material_ = Material::instantiate(*sharedMaterial());
        ownsInstance_ = true;
    }
    return material_;
}

void Renderer::setMaterial(MaterialPtr m) { setSharedMaterial(std::move(m)); }

void Renderer::onAwake() { sharedMaterial(); }

void Renderer::onLive() {
    // A second add would leave an entry that slot_ no longer points to, and remove could not find
    // it.
    if (slot_ < 0) RenderWorld::add(this);
}

void Renderer::onUnlive() {
    if (slot_ >= 0) RenderWorld::remove(this);
    if (visible_) {
        visible_ = false;
        // The object is still active, so just the renderer went out and its behaviours are owed
        // the callback.
        if (gameObject().activeInHierarchy()) RenderWorld::queueInvisible(this);
    }
}

void Renderer::onRemoved() {
    if (slot_ >= 0) RenderWorld::remove(this);
}

// With nearFade 4 and fade 1, a depth of 2 gives t = 0.5 and a coverage of 0.25. At depth 4 the
// formula would give fade_ itself, so there is no jump where the fade begins.
float Renderer::coverageFrom(const Camera& cam) const {
    if (nearFade_ <= 0.0f || fade_ <= 0.0f || cam.orthographic()) return fade_;
    const float depth = cam.depthInFront(bounds());
    if (depth <= 0.0f) return 0.0f;
    if (depth >= nearFade_) return fade_;
    // By the square of the depth: the screen an object covers grows with the inverse square, so
    // what is drawn of it stays what it was at the fade's start, and shrinks once it fills the view
    // (falling with the depth itself, it grew as the object came nearer).
    const float t = depth / nearFade_;
    return fade_ * t * t;
}

// Works from the current state and does not read visible_. The bounds come last because they may
// have to be rebuilt.
bool Renderer::isVisibleFrom(const Camera& cam) const {
    return isActiveAndEnabled() && cam.isActiveAndEnabled() && cam.seesLayer(gameObject().layer()) &&
           cam.frustum().intersects(bounds());
}

// ---- MeshRenderer

MeshRenderer::MeshRenderer(const MeshRenderer& o) : Renderer(o), shape_(o.shape_) {}

// The shape is not part of the transform's version, so both caches are dropped by hand. shape_
// must be set first, since boundsChanged reads the new local bounds.
void MeshRenderer::setShape(ShapeKind s) {
    shape_ = s;
    cachedFor_ = nullptr;
    RenderWorld::boundsChanged(this);
}

void MeshRenderer::fields(Fields& f) {
    Renderer::fields(f);
    std::string name = Shapes::name(shape_);
    f("shape", name);
    if (f.mode() == Fields::Mode::Load) {
        ShapeKind k;
        if (Shapes::fromName(name, k)) {
            setShape(k);
        } else {
            Log::error(str("MeshRenderer: unknown shape '", name,
                           "' (Cube, Sphere, Cylinder, Capsule, Plane, Quad, Cone); using Cube"));
            setShape(ShapeKind::Cube);
        }
    }
}

const Matrix4x4& MeshRenderer::worldMatrix() const { return transform().localToWorldMatrix(); }

Bounds MeshRenderer::bounds() const {
    const Transform& t = transform();
    // The version alone is not enough, as another transform can carry the same number. A null
    // cachedFor_ marks a cache that is unfilled or was dropped by setShape.
    if (cachedFor_ != &t || cachedVersion_ != t.version()) {
        cachedBounds_ = transformBounds(Shapes::mesh(shape_).bounds, t.localToWorldMatrix());
        cachedVersion_ = t.version();
        cachedFor_ = &t;
    }
    return cachedBounds_;
}

// ---- Light

Light::~Light() {
    if (registered_) {
        auto& l = lightList();
        l.erase(std::remove(l.begin(), l.end(), this), l.end());
    }
}

void Light::fields(Fields& f) {
    enumField(f, "lightType", type_,
              {{LightType::Directional, "Directional"}, {LightType::Point, "Point"}, {LightType::Spot, "Spot"}},
              "Light");
    f("color", color_);
    f("intensity", intensity_);
    f("range", range_);
    f("cullingMask", cullingMask_);
}

void Light::onLive() {
    if (!registered_) {
        lightList().push_back(this);
        registered_ = true;
    }
}

void Light::onUnlive() {
    if (registered_) {
        auto& l = lightList();
        l.erase(std::remove(l.begin(), l.end(), this), l.end());
        registered_ = false;
    }
}

// On equal intensity the earlier light in the list wins, because the comparison is strict. Null
// when the list holds no directional light.
Light* Light::sun() {
    Light* best = nullptr;
    for (Light* l : lightList())
        if (l->type_ == LightType::Directional && (!best || l->intensity_ > best->intensity_)) best = l;
    return best;
}

namespace {
struct BakedState {
    std::vector<LightmapData> maps;
    std::string probes;
};
BakedState& baked() {
    static BakedState b;
    return b;
}
}  // namespace

// The reference is to the stored vector, so a later setLightmaps changes what its holder sees.
const std::vector<LightmapData>& LightmapSettings::lightmaps() { return baked().maps; }
void LightmapSettings::setLightmaps(std::vector<LightmapData> maps) { baked().maps = std::move(maps); }
const std::string& LightmapSettings::lightProbes() { return baked().probes; }
void LightmapSettings::setLightProbes(const std::string& name) { baked().probes = name; }

// One instance for the whole process, open to writing; a value stays in force until it is
// overwritten.
LightingSettings& LightingSettings::current() {
    static LightingSettings s;
    return s;
}

// ---- RenderWorld

const std::vector<Renderer*>& RenderWorld::renderers() { return world().live; }

int RenderWorld::lastChanges() { return world().lastChanges; }

// The new entry has version 0, so the next pass builds its bounds and tests it even when cameras
// and layers are unchanged.
void RenderWorld::add(Renderer* r) {
    auto& w = world();
    r->slot_ = static_cast<int>(w.live.size());
    w.live.push_back(r);
    CullEntry e;
    e.transform = &r->transform();
    e.object = &r->gameObject();
    e.mesh = r->kind() == RendererKind::Mesh;
    if (e.mesh) e.local = static_cast<MeshRenderer*>(r)->localBounds();
    e.visible = r->isVisible();
    w.cull.push_back(e);
}

void RenderWorld::boundsChanged(Renderer* r) {
    auto& w = world();
    const int i = r->slot_;
    if (i >= 0 && i < static_cast<int>(w.live.size()) && w.live[static_cast<size_t>(i)] == r) {
        CullEntry& e = w.cull[static_cast<size_t>(i)];
        // Version 0 makes the next pass rebuild the bounds, which also counts as a move and forces
        // a test.
        e.version = 0;
        e.layer = -1;
        if (e.mesh) e.local = static_cast<MeshRenderer*>(r)->localBounds();
    }
}

// Fills the gap with the last entry, so removal takes constant time but does not keep the order:
// taking B from A, B, C, D leaves A, D, C.
void RenderWorld::remove(Renderer* r) {
    auto& w = world();
    const int i = r->slot_;
    if (i < 0 || i >= static_cast<int>(w.live.size()) || w.live[static_cast<size_t>(i)] != r) {
        r->slot_ = -1;
        return;
    }
    Renderer* last = w.live.back();
    w.live[static_cast<size_t>(i)] = last;
    // Both lists must change together, or a renderer would be tested with another's bounds.
    w.cull[static_cast<size_t>(i)] = w.cull.back();
    last->slot_ = i;
    w.live.pop_back();
    w.cull.pop_back();
    // Has to follow last->slot_ = i, because r and last are the same renderer when r is the final
    // entry.
    r->slot_ = -1;
}

void RenderWorld::queueInvisible(Renderer* r) { world().pendingInvisible.emplace_back(r); }

void RenderWorld::updateVisibility() {
    auto& w = world();
    w.cameras.clear();
    for (Camera* c : Camera::allCameras()) w.cameras.push_back({c->frustum(), c->cullingMask()});

    w.changes.clear();
    // A renderer disabled and enabled again since the last pass is back in live with its flag
    // cleared. It gets onBecameInvisible from here and, if still seen, onBecameVisible from the
    // test below, in that order.
    for (auto& p : w.pendingInvisible)
        if (Renderer* r = p.get(); r && !r->isVisible()) w.changes.push_back({p, false});
    w.pendingInvisible.clear();

    const bool camerasKept = sameCameras(w.cameras, w.lastCameras);
    // An unchanged count spares reading the objects' layers. When it did change, the comparison
    // with e.layer still skips a mesh whose own layer stayed the same.
    const bool layersKept = GameObject::layerChanges() == w.layerChanges;
    w.layerChanges = GameObject::layerChanges();
    for (size_t i = 0; i < w.live.size(); ++i) {
        Renderer* r = w.live[i];
        CullEntry& e = w.cull[i];
        bool moved = true;
        if (!e.mesh) {
            e.bounds = r->bounds();  // lines, trails and particles move with their own points
        } else if (e.version != e.transform->version() || e.version == 0) {
            e.bounds = transformBounds(e.local, e.transform->localToWorldMatrix());  // as MeshRenderer::bounds
            e.version = e.transform->version();
        } else {
            moved = false;
        }
        if (!moved && camerasKept && layersKept) continue;  // the same test, the same answer
        const int layer = e.object->layer();
        if (!moved && camerasKept && layer == e.layer) continue;
        e.layer = layer;
        // A layer outside 0..31 gives no bit and so matches no camera; shifting by such a number
        // would be undefined. Layer 5 gives 32.
        const int bit = layer >= 0 && layer < 32 ? (1 << layer) : 0;
        bool vis = false;
        for (const CameraCull& c : w.cameras)
            if ((c.mask & bit) && c.frustum.intersects(e.bounds)) {
                vis = true;
                break;
            }
        if (vis != e.visible) {
            e.visible = vis;
            r->setVisibleFlag(vis);
            w.changes.push_back({Ref<Renderer>(r), vis});
        }
    }
    w.lastCameras = w.cameras;
    // Counted before delivery, so changes whose object proves to be gone or inactive are included.
    w.lastChanges = static_cast<int>(w.changes.size());

    // Deliver after the pass: callbacks may create, disable or destroy renderers.
    for (auto& ch : w.changes) {
        Renderer* r = ch.renderer.get();
        if (!r) continue;
        GameObject& go = r->gameObject();
        if (!go.activeInHierarchy()) continue;
        w.scratch.clear();
        go.getComponents(w.scratch);
        for (Behaviour* b : w.scratch) {
            if (ch.visible) b->onBecameVisible();
            else b->onBecameInvisible();
        }
    }
    w.changes.clear();
}

}  // namespace hv
