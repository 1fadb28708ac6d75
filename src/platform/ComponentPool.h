// ComponentPool: a scene's components side by side in a few large blocks, in the order they were made.
// The tick loops call hundreds of components a frame; allocated one by one, each sat among its object's
// other allocations and most calls waited on memory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace gf {

class ComponentPool {
public:
    static constexpr std::size_t kGrain = 16;  // slot sizes step by this; also the slots' alignment
    static constexpr std::size_t kLargestSlot = 1024;

    ComponentPool() = default;
    ComponentPool(const ComponentPool&) = delete;
    ComponentPool& operator=(const ComponentPool&) = delete;

    /// Storage for size bytes, aligned to kGrain. *slotClass says how to give it back (0: from the general
    /// heap, being larger than a slot).
    void* Allocate(std::size_t size, std::uint8_t* slotClass);
    /// Gives back what Allocate returned with that class; the slot goes to the next of its size.
    void Free(void* p, std::uint8_t slotClass) noexcept;

    /// Bytes held in blocks.
    std::size_t ReservedBytes() const { return reserved_; }

private:
    static constexpr std::size_t kClasses = kLargestSlot / kGrain;
    static constexpr std::size_t kFirstBlock = 4 * 1024;
    static constexpr std::size_t kLargestBlock = 64 * 1024;
    struct FreeSlot {
        FreeSlot* next;
    };
    struct BlockDelete {
        void operator()(std::byte* p) const noexcept;
    };
    std::array<FreeSlot*, kClasses + 1> free_{};
    std::vector<std::unique_ptr<std::byte, BlockDelete>> blocks_;
    std::byte* at_ = nullptr;
    std::byte* end_ = nullptr;
    std::size_t reserved_ = 0;
};

}  // namespace gf
