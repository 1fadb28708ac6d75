/*
 * Hands out component storage from large aligned blocks, cut front to back, with one free list per
 * slot size. A freed slot is reused before fresh block space is taken, and blocks are held until
 * the pool is destroyed. Sizes above the largest slot go to the general heap as class 0.
 */
#include "platform/ComponentPool.h"

#include <algorithm>
#include <new>

namespace gf {

void ComponentPool::BlockDelete::operator()(std::byte* p) const noexcept {
    ::operator delete (p, std::align_val_t{kGrain});
}

void* ComponentPool::Allocate(std::size_t size, std::uint8_t* slotClass) {
    if (size > kLargestSlot) {
        *slotClass = 0;
        return ::operator new(size);
    }
    // Rounds up to whole grains: 40 bytes give class 3, a 48-byte slot.
    const std::size_t cls = std::max<std::size_t>((size + kGrain - 1) / kGrain, 1);
    *slotClass = static_cast<std::uint8_t>(cls);
    if (FreeSlot* slot = free_[cls]) {
        free_[cls] = slot->next;
        return slot;
    }
    const std::size_t bytes = cls * kGrain;
    if (static_cast<std::size_t>(end_ - at_) < bytes) {
        // Blocks grow from small, so a menu scene holds little. The old block's tail stays unused.
        const std::size_t blockBytes =
            std::min(kLargestBlock, kFirstBlock << std::min<std::size_t>(blocks_.size(), 4));
        blocks_.emplace_back(static_cast<std::byte*>(::operator new (blockBytes, std::align_val_t{kGrain})));
        at_ = blocks_.back().get();
        end_ = at_ + blockBytes;
        reserved_ += blockBytes;
    }
    void* p = at_;
    at_ += bytes;
    return p;
}

void ComponentPool::Free(void* p, std::uint8_t slotClass) noexcept {
    if (!p) return;
    if (slotClass == 0) {
        ::operator delete(p);
        return;
    }
    auto* slot = static_cast<FreeSlot*>(p);
    // The link overwrites the slot's first bytes, so the object there must already be destroyed.
    slot->next = free_[slotClass];
    free_[slotClass] = slot;
}

}  // namespace gf
