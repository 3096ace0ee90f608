/*
 * Keeps the CPU side of overlay drawing: textures by id, and the batches submitted for the current
 * frame. Submitters can take vertex storage from acquireVertices(), fill it and hand it back
 * inside a batch; when a later frame's first batch arrives, the old storage returns to the free
 * list. Texture changes travel either as a whole image with a raised version, or as rectangles
 * queued on the texture until takePendingRects() collects them. All of it lives in one static
 * state with no locking.
 */
#include "render/Overlay.h"

#include <algorithm>
#include <cstring>

#include "base/Log.h"
#include "core/Time.h"

namespace hv {

namespace {

// Storage kept at most for reuse; more comes from submitters that do not acquire theirs.
constexpr size_t kMaxFreeVertexBuffers = 256;
constexpr size_t kMaxFreeRects = 64;

// nextId only counts up, so a destroyed texture's id is not handed out again soon, and 0 is left
// to mean no texture.
struct OverlayState {
    std::unordered_map<std::uint32_t, Overlay::Texture> textures;
    std::vector<OverlayBatch> batches;
    std::vector<std::vector<OverlayVertex>> freeVertices;
    std::vector<std::vector<std::uint8_t>> freeRects;  // storage of uploaded rectangles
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
        // Batches without storage have nothing to reuse, and buffers beyond the limit are freed by
        // the clear() below.
        if (b.vertices.capacity() == 0 || s.freeVertices.size() >= kMaxFreeVertexBuffers) continue;
        b.vertices.clear();
        s.freeVertices.push_back(std::move(b.vertices));
    }
    s.batches.clear();
}

// Copies the pixels, so the caller keeps its own buffer. A bad size or null pixels give one opaque
// white texel; only a bad size is logged.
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

std::uint32_t Overlay::createTexture(int width, int height, const std::uint8_t* rgba, bool mipmaps) {
    auto& s = state();
    const std::uint32_t id = s.nextId++;
    Texture& t = s.textures[id];
    fill(t, width, height, rgba);
    t.mipmaps = mipmaps;
    return id;
}

// Streamed textures keep no pixels here: rgba stays empty and content arrives only through
// updateTextureRect().
std::uint32_t Overlay::createStreamedTexture(int width, int height) {
    auto& s = state();
    const std::uint32_t id = s.nextId++;
    Texture& t = s.textures[id];
    if (width <= 0 || height <= 0) {
        Log::warning(str("streamed overlay texture of size ", width, "x", height, ": using 1x1"));
        width = height = 1;
    }
    t.width = width;
    t.height = height;
    t.mipmaps = false;
    t.streamed = true;
    return id;
}

void Overlay::updateTextureRect(std::uint32_t id, int x, int y, int w, int h, const std::uint8_t* rgba) {
    auto& s = state();
    auto it = s.textures.find(id);
    if (it == s.textures.end()) {
        Log::warning(str("overlay texture ", id, " does not exist"));
        return;
    }
    Texture& t = it->second;
    if (w <= 0 || h <= 0 || !rgba) return;
    // A rectangle that sticks out is refused whole, not clipped: 4 wide at x = 62 in a 64-wide
    // texture ends at 66 and is dropped.
    if (x < 0 || y < 0 || x + w > t.width || y + h > t.height) {
        Log::warning(str("overlay texture ", id, ": rectangle ", w, "x", h, " at ", x, ",", y, " outside its ", t.width,
                         "x", t.height, " texels"));
        return;
    }
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    // The check is essential: a streamed texture has an empty rgba, and patching it would write
    // out of bounds.
    if (!t.streamed) {
        // A texture with its pixels on the CPU side: patch them too (kept whole for readers).
        for (int row = 0; row < h; ++row)
            std::memcpy(&t.rgba[(static_cast<size_t>(y + row) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) * 4],
                        rgba + static_cast<size_t>(row) * static_cast<size_t>(w) * 4, static_cast<size_t>(w) * 4);
    }
    PendingRect r;
    if (!s.freeRects.empty()) {
        r.rgba = std::move(s.freeRects.back());
        s.freeRects.pop_back();
    }
    r.x = x;
    r.y = y;
    r.w = w;
    r.h = h;
    // Copies the pixels into recycled storage, so the caller may reuse its buffer at once. The
    // version is not raised; the queued rectangle is what signals the change.
    r.rgba.assign(rgba, rgba + bytes);
    t.pending.push_back(std::move(r));
    t.pendingBytes += bytes;
}

// Pass the same vector each time: the rectangles it still holds from the last call give their
// storage back for reuse, then it receives the new ones in the order they were queued.
void Overlay::takePendingRects(std::uint32_t id, std::vector<PendingRect>& out) {
    auto& s = state();
    for (PendingRect& r : out)
        if (r.rgba.capacity() > 0 && s.freeRects.size() < kMaxFreeRects) s.freeRects.push_back(std::move(r.rgba));
    out.clear();
    auto it = s.textures.find(id);
    if (it == s.textures.end()) return;
    // out is empty here, so the swap also empties the texture's queue.
    out.swap(it->second.pending);
    it->second.pendingBytes = 0;
}

size_t Overlay::pendingBytes() {
    size_t n = 0;
    for (auto& [id, t] : state().textures) n += t.pendingBytes;
    return n;
}

// Replaces the whole image and may change its size.
void Overlay::updateTexture(std::uint32_t id, int width, int height, const std::uint8_t* rgba) {
    auto& s = state();
    auto it = s.textures.find(id);
    if (it == s.textures.end()) {
        Log::warning(str("overlay texture ", id, " does not exist"));
        return;
    }
    if (it->second.streamed) {
        Log::warning(str("overlay texture ", id, " is streamed: update it by rectangles"));
        return;
    }
    fill(it->second, width, height, rgba);
    // Queued rectangles belong to the old image; applied later, they would overwrite the new one
    // or fall outside it.
    it->second.pending.clear();
    it->second.pendingBytes = 0;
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

// Batches stay here until the next frame's first submit() or a clear(), so with no new submissions
// this still returns the older ones.
const std::vector<OverlayBatch>& Overlay::batches() { return state().batches; }

void Overlay::clear() { dropBatches(state()); }

// The vector is empty but usually has capacity from an earlier batch. Ownership passes to the
// caller, and the storage comes back only by way of submit().
std::vector<OverlayVertex> Overlay::acquireVertices() {
    auto& s = state();
    if (s.freeVertices.empty()) return {};
    std::vector<OverlayVertex> v = std::move(s.freeVertices.back());
    s.freeVertices.pop_back();
    return v;
}

size_t Overlay::freeVertexBuffers() { return state().freeVertices.size(); }

// The pointer survives the adding of other textures, since the map does not move its elements, but
// not the destruction of this one.
const Overlay::Texture* Overlay::texture(std::uint32_t id) {
    auto& s = state();
    auto it = s.textures.find(id);
    return it == s.textures.end() ? nullptr : &it->second;
}

const std::unordered_map<std::uint32_t, Overlay::Texture>& Overlay::textures() { return state().textures; }

size_t Overlay::textureCount() { return state().textures.size(); }

}  // namespace hv
