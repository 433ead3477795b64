#pragma once
// RunPool: the blocks of runs' coroutine frames and of the scheduler's run states, kept on free
// lists by size once freed, so that starting and ending runs in a steady game reuses memory
// instead of allocating a frame and a state for every run.
//
// Blocks are grouped in 64-byte size classes up to kLargest; larger ones go straight to the
// global operator new. Freed blocks stay with the pool, which hands them back to the system as
// the program exits (a block freed after that goes back at once). Safe from any thread.
#include <cstddef>
#include <new>

namespace Platform::Detail {

class RunPool {
public:
    static constexpr std::size_t kGrain = 64;
    static constexpr std::size_t kLargest = 2048;

    RunPool() = delete;

    static void* Allocate(std::size_t aSize);
    // aSize: the size the block was allocated with.
    static void Free(void* aBlock, std::size_t aSize) noexcept;
    // Blocks on the free lists (for tests).
    static std::size_t FreeCount();
};

// A std allocator over the pool, for the shared run states.
template <class T>
struct RunPoolAllocator {
    using value_type = T;
    RunPoolAllocator() noexcept = default;
    template <class U>
    RunPoolAllocator(const RunPoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t aCount) { return static_cast<T*>(RunPool::Allocate(aCount * sizeof(T))); }
    void deallocate(T* aBlock, std::size_t aCount) noexcept { RunPool::Free(aBlock, aCount * sizeof(T)); }
    template <class U>
    bool operator==(const RunPoolAllocator<U>&) const noexcept { return true; }
};

} // namespace Platform::Detail
