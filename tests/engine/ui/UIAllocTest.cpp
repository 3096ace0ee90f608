// A steady UI frame allocates nothing: this binary counts every operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "UITestUtil.h"

namespace {
// Constant-initialised, so allocations made by other static constructors before main are counted
// correctly. Relaxed order is enough because only the total matters.
std::atomic<long> gAllocations{0};

// malloc may return null for a size of 0, but operator new must not, so an empty request takes one
// byte.
void* allocate(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

// These replace the global operators for the whole program, so allocations inside the engine and
// the standard library count as well.
void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
// The nothrow forms report failure by returning null, so they cannot go through allocate, which
// throws.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
// Memory from each new above comes from malloc, so each form of delete must hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace hv;

namespace {

class UIAllocations : public ::testing::Test, public hv::test::UIFixture {};

}  // namespace

// Sprites, labels and a texture in two panels (one clipped) give several batches a frame; once
// the glyphs are baked and the vertex storage has grown, drawing again allocates nothing, still
// or moving, and the overlay keeps the storage it hands back.
TEST_F(UIAllocations, SteadyFramesAllocateNothing) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    const std::uint32_t tex = Overlay::createTexture(1, 1, white);
    GameObject* moving = nullptr;
    for (int p = 0; p < 2; ++p) {
        GameObject* pg = panel("Panel" + std::to_string(p), p);
        if (p == 1) {
            pg->getComponent<UIPanel>()->setClipping(UIClipping::Clip);
            pg->getComponent<UIPanel>()->setBaseClipRegion({0, 0, 300, 200});
            moving = pg;
        }
        for (int i = 0; i < 6; ++i) {
            GameObject* g = make("W", {-150.0f + 60.0f * i, 40.0f * p}, pg);
            // Kinds repeat sprite, label, texture while depth rises with i, so neighbours in depth
            // always differ in kind.
            if (i % 3 == 0) {
                auto* s = g->addComponent<UISprite>();
                s->setSpriteName("button");
                s->setDimensions(50, 30);
            } else if (i % 3 == 1) {
                auto* l = g->addComponent<UILabel>();
                l->setDimensions(60, 30);
                l->setText("Lv " + std::to_string(10 * p + i));
            } else {
                g->addComponent<UITexture>()->setTexture(tex, 1, 1);
            }
            g->getComponent<UIWidget>()->setDepth(i);
        }
    }
    frames(3);
    ASSERT_GE(Overlay::batches().size(), 4u);
    const size_t batches = Overlay::batches().size();

    const long before = gAllocations.load();
    // If the replacement operators were not in use the counter would stay at 0, and the checks for
    // no growth would pass without measuring anything.
    ASSERT_GT(before, 0) << "operator new is not counted here";
    for (int i = 0; i < 5; ++i) {
        // Clears and draws directly instead of calling frames(), so only the drawing is measured.
        Overlay::clear();
        UIModule::draw();
    }
    EXPECT_EQ(gAllocations.load() - before, 0) << "a still frame allocated";
    // An equal batch count shows that the measured frames still drew; a draw that did nothing
    // would also allocate nothing.
    EXPECT_EQ(Overlay::batches().size(), batches);

    // Moving a panel relays its widgets out; that allocates nothing either.
    for (int i = 0; i < 2; ++i) {
        // Two uncounted moves first, so that storage needed only for a new layout can grow before
        // the count is taken.
        moving->transform().setLocalPosition({static_cast<float>(i), 0, 0});
        Overlay::clear();
        UIModule::draw();
    }
    const long beforeMove = gAllocations.load();
    for (int i = 0; i < 5; ++i) {
        // x alternates between 0 and 3. The moves above ended at 1, so each pass, the first
        // included, really changes the position.
        moving->transform().setLocalPosition({static_cast<float>(i % 2) * 3.0f, 0, 0});
        Overlay::clear();
        UIModule::draw();
    }
    EXPECT_EQ(gAllocations.load() - beforeMove, 0) << "a moving frame allocated";
    Overlay::clear();
    // After the clear, one free buffer for each batch shows that none was lost and no spare ones
    // piled up.
    EXPECT_EQ(Overlay::freeVertexBuffers(), batches);
}
