#include "render/Overlay.h"

#include <algorithm>
#include <cstring>

#include "base/Log.h"
#include "core/Time.h"

namespace hv {

namespace {

// Storage kept at most for reuse; more comes from submitters that do not acquire theirs.
constexpr size_t kMaxFreeVertexBuffers = 256;

struct OverlayState {
    std::unordered_map<std::uint32_t, Overlay::Texture> textures;
    std::vector<OverlayBatch> batches;
    std::vector<std::vector<OverlayVertex>> freeVertices;
    int frame = -1;  // frame of the batches held
    std::uint32_t nextId = 1;
};
OverlayState& state() {
    static OverlayState s;
    return s;
}

// Drops the batches, keeping their vertex storage for acquireVertices().
void dropBatches(OverlayState& s) {
    for (OverlayBatch& b : s.batches) {
        if (b.vertices.capacity() == 0 || s.freeVertices.size() >= kMaxFreeVertexBuffers) continue;
        b.vertices.clear();
        s.freeVertices.push_back(std::move(b.vertices));
    }
    s.batches.clear();
}

void fill(Overlay::Texture& t, int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) {
        if (width <= 0 || height <= 0) Log::warning(str("overlay texture of size ", width, "x", height, ": using 1x1 white"));
        t.width = 1;
        t.height = 1;
        t.rgba.assign(4, 255);
        return;
    }
    t.width = width;
    t.height = height;
    t.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    std::memcpy(t.rgba.data(), rgba, t.rgba.size());
}

}  // namespace

std::uint32_t Overlay::createTexture(int width, int height, const std::uint8_t* rgba) {
    auto& s = state();
    const std::uint32_t id = s.nextId++;
    fill(s.textures[id], width, height, rgba);
    return id;
}

void Overlay::updateTexture(std::uint32_t id, int width, int height, const std::uint8_t* rgba) {
    auto& s = state();
    auto it = s.textures.find(id);
    if (it == s.textures.end()) {
        Log::warning(str("overlay texture ", id, " does not exist"));
        return;
    }
    fill(it->second, width, height, rgba);
    ++it->second.version;
}

void Overlay::destroyTexture(std::uint32_t id) { state().textures.erase(id); }

void Overlay::submit(OverlayBatch batch) {
    // The first batch of a new frame drops the last frame's, also when no render module runs.
    auto& st = state();
    if (st.frame != Time::frameCount()) {
        st.frame = Time::frameCount();
        dropBatches(st);
    }
    st.batches.push_back(std::move(batch));
}

const std::vector<OverlayBatch>& Overlay::batches() { return state().batches; }

void Overlay::clear() { dropBatches(state()); }

std::vector<OverlayVertex> Overlay::acquireVertices() {
    auto& s = state();
    if (s.freeVertices.empty()) return {};
    std::vector<OverlayVertex> v = std::move(s.freeVertices.back());
    s.freeVertices.pop_back();
    return v;
}

size_t Overlay::freeVertexBuffers() { return state().freeVertices.size(); }

const Overlay::Texture* Overlay::texture(std::uint32_t id) {
    auto& s = state();
    auto it = s.textures.find(id);
    return it == s.textures.end() ? nullptr : &it->second;
}

const std::unordered_map<std::uint32_t, Overlay::Texture>& Overlay::textures() { return state().textures; }

size_t Overlay::textureCount() { return state().textures.size(); }

}  // namespace hv
