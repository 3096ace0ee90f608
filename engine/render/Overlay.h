// 2D overlay drawing shared by the UI toolkit and the ads stand-in: batches of textured
// triangles in screen pixels (origin bottom-left), drawn after the 3D scene in ascending order,
// each optionally clipped to a rectangle. Submitted every frame (in afterLateUpdate), cleared
// by the render module when the next frame begins (so the last frame's batches stay readable).
// The null backend accepts them and draws nothing.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "math/Math.h"

namespace hv {

struct OverlayVertex {
    float x, y;        // screen pixels, bottom-left origin
    float u, v;        // texture coordinates, (0,0) = first row of the pixel data
    std::uint32_t rgba;  // vertex colour, r in the lowest byte (Color::toRGBA8)
};

struct OverlayBatch {
    int order = 0;                  // lower draws first
    std::uint32_t texture = 0;      // 0: plain white
    bool clip = false;
    Rect clipRect;                  // pixels, bottom-left origin
    std::vector<OverlayVertex> vertices;  // triangles (3 per triangle)
};

class Overlay {
public:
    // Creates an RGBA8 texture (rows top to bottom) and returns its id (never 0). Works in every
    // backend, so tests can create textures headless. Mipmaps are built for textures drawn on 3D
    // shapes; the overlay samples without them.
    static std::uint32_t createTexture(int width, int height, const std::uint8_t* rgba, bool mipmaps = true);
    static void updateTexture(std::uint32_t id, int width, int height, const std::uint8_t* rgba);
    // A texture filled rectangle by rectangle (updateTextureRect), without mipmaps. Its pixels are
    // held only until the drawing backend uploads them, so the whole picture is never kept on the
    // CPU side; texels never written are undefined (writers keep a cleared border around what
    // they draw).
    static std::uint32_t createStreamedTexture(int width, int height);
    // Queues rows top to bottom of a w x h rectangle at (x, y) (texels, from the top-left) for
    // upload; the backend uploads just that rectangle. Rectangles outside the texture are refused.
    static void updateTextureRect(std::uint32_t id, int x, int y, int w, int h, const std::uint8_t* rgba);
    static void destroyTexture(std::uint32_t id);
    static void submit(OverlayBatch batch);
    static const std::vector<OverlayBatch>& batches();  // this frame's, sorted by order when drawn
    static void clear();
    // An empty vertex vector for a batch, with the storage of an earlier frame's batch when one
    // is free: dropped batches give their storage back, so a steady frame allocates nothing.
    static std::vector<OverlayVertex> acquireVertices();
    static size_t freeVertexBuffers();  // storage kept for acquireVertices()

    struct PendingRect {
        int x = 0, y = 0, w = 0, h = 0;
        std::vector<std::uint8_t> rgba;  // w * h * 4, rows top to bottom
    };
    // Texture store shared by every backend. GL (re)creates its texture when version changes,
    // then uploads the pending rectangles alone.
    struct Texture {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;  // rows top to bottom; empty for a streamed texture
        std::uint32_t version = 1;
        bool mipmaps = true;
        bool streamed = false;
        std::vector<PendingRect> pending;
        size_t pendingBytes = 0;
    };
    static const Texture* texture(std::uint32_t id);  // nullptr when unknown or destroyed
    // Moves the pending rectangles of a texture into out (the drawing backend, before drawing);
    // out's earlier storage is reused for later updates.
    static void takePendingRects(std::uint32_t id, std::vector<PendingRect>& out);
    static size_t pendingBytes();  // bytes queued over every texture
    static const std::unordered_map<std::uint32_t, Texture>& textures();
    static size_t textureCount();
};

}  // namespace hv
