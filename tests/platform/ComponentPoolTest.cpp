// The scene's component storage: slots of mixed sizes never overlap, and a freed slot goes only to the
// next request of its own size.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/ComponentPool.h"

namespace gf::test {
namespace {

struct Held {
    unsigned char* p;
    std::size_t size;
    std::uint8_t slot;
    unsigned char fill;
};

Held Take(ComponentPool& pool, std::size_t size, unsigned char fill) {
    Held h{nullptr, size, 0, fill};
    h.p = static_cast<unsigned char*>(pool.Allocate(size, &h.slot));
    std::memset(h.p, fill, size);
    return h;
}

bool Intact(const Held& h) {
    for (std::size_t i = 0; i < h.size; ++i)
        if (h.p[i] != h.fill) return false;
    return true;
}

TEST(ComponentPoolTest, SlotsOfMixedSizesAreAlignedAndNeverOverlap) {
    ComponentPool pool;
    std::vector<Held> held;
    // Enough to fill several blocks, sizes off the grain, one past the largest slot.
    const std::size_t sizes[] = {
        1, 16, 17, 56, 200, 1000, ComponentPool::kLargestSlot, ComponentPool::kLargestSlot + 1};
    for (int round = 0; round < 300; ++round)
        for (const std::size_t size : sizes)
            held.push_back(Take(pool, size, static_cast<unsigned char>(held.size() % 251 + 1)));
    for (const Held& h : held) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(h.p) % ComponentPool::kGrain, 0u) << h.size;
        EXPECT_TRUE(Intact(h)) << "a slot of " << h.size << " bytes was overwritten";
        EXPECT_EQ(h.slot == 0, h.size > ComponentPool::kLargestSlot) << h.size;
    }
    // Free every other one and fill the gaps again: still no overlap.
    for (std::size_t i = 0; i < held.size(); i += 2) pool.Free(held[i].p, held[i].slot);
    for (std::size_t i = 0; i < held.size(); i += 2) held[i] = Take(pool, held[i].size, held[i].fill ^ 0x5a);
    for (const Held& h : held) EXPECT_TRUE(Intact(h)) << "a slot of " << h.size << " bytes was overwritten";
    for (const Held& h : held) pool.Free(h.p, h.slot);
}

TEST(ComponentPoolTest, AFreedSlotGoesToTheNextOfItsSizeOnly) {
    ComponentPool pool;
    std::uint8_t s48 = 0, s40 = 0, s100 = 0, sAfter = 0;
    void* a = pool.Allocate(48, &s48);
    void* keep = pool.Allocate(48, &sAfter);
    pool.Free(a, s48);
    void* bigger = pool.Allocate(100, &s100);
    EXPECT_NE(bigger, a);
    void* same = pool.Allocate(40, &s40);  // rounds to the same 48-byte slot
    EXPECT_EQ(same, a);
    EXPECT_EQ(s40, s48);
    pool.Free(bigger, s100);
    pool.Free(same, s40);
    pool.Free(keep, sAfter);
}

TEST(ComponentPoolTest, BlocksGrowFromSmallSoAnEmptyishSceneHoldsLittle) {
    ComponentPool pool;
    std::uint8_t slot = 0;
    void* p = pool.Allocate(64, &slot);
    EXPECT_LE(pool.ReservedBytes(), 4u * 1024u);
    pool.Free(p, slot);
}

}  // namespace
}  // namespace gf::test
