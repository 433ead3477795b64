#include "Platform/Scene/RunPool.h"

#include <array>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A kept block is poisoned past its link, so a use after its run ended is still caught.
#define STUBWERK_RUNPOOL_POISON(aBlock, aSize) ASAN_POISON_MEMORY_REGION(aBlock, aSize)
#define STUBWERK_RUNPOOL_UNPOISON(aBlock, aSize) ASAN_UNPOISON_MEMORY_REGION(aBlock, aSize)
#else
#define STUBWERK_RUNPOOL_POISON(aBlock, aSize) ((void)(aBlock), (void)(aSize))
#define STUBWERK_RUNPOOL_UNPOISON(aBlock, aSize) ((void)(aBlock), (void)(aSize))
#endif

namespace Platform::Detail {
namespace {

constexpr std::size_t kClasses = RunPool::kLargest / RunPool::kGrain;

struct FreeBlock {
    FreeBlock* next;
};

// Plain data that is never destroyed, so frames freed by other objects' destructors at exit
// still find it; the Releaser below empties it as the program ends.
struct Lists {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses> heads{};
    std::size_t count = 0;
    bool released = false;
};

Lists& L() {
    static Lists* lists = new Lists(); // never deleted: see above
    return *lists;
}

std::size_t ClassOf(std::size_t aSize) { return (aSize + RunPool::kGrain - 1) / RunPool::kGrain - 1; }
std::size_t BlockSize(std::size_t aClass) { return (aClass + 1) * RunPool::kGrain; }

// Hands every kept block back as the program exits.
struct Releaser {
    Releaser() { L(); } // made first, so it is still there when this is destroyed
    Releaser(const Releaser&) = delete;
    Releaser& operator=(const Releaser&) = delete;
    ~Releaser() {
        Lists& lists = L();
        const std::lock_guard lock(lists.mutex);
        for (std::size_t c = 0; c < kClasses; ++c) {
            while (FreeBlock* block = lists.heads[c]) {
                STUBWERK_RUNPOOL_UNPOISON(block, BlockSize(c));
                lists.heads[c] = block->next;
                ::operator delete(block, BlockSize(c));
            }
        }
        lists.count = 0;
        lists.released = true;
    }
};
const Releaser kReleaser;

} // namespace

void* RunPool::Allocate(std::size_t aSize) {
    if (aSize == 0) aSize = 1;
    if (aSize > kLargest) return ::operator new(aSize);
    const std::size_t c = ClassOf(aSize);
    {
        Lists& lists = L();
        const std::lock_guard lock(lists.mutex);
        if (FreeBlock* block = lists.heads[c]) {
            STUBWERK_RUNPOOL_UNPOISON(block, BlockSize(c));
            lists.heads[c] = block->next;
            --lists.count;
            return block;
        }
    }
    return ::operator new(BlockSize(c));
}

void RunPool::Free(void* aBlock, std::size_t aSize) noexcept {
    if (aBlock == nullptr) return;
    if (aSize == 0) aSize = 1;
    if (aSize > kLargest) {
        ::operator delete(aBlock, aSize);
        return;
    }
    const std::size_t c = ClassOf(aSize);
    Lists& lists = L();
    const std::lock_guard lock(lists.mutex);
    if (lists.released) {
        ::operator delete(aBlock, BlockSize(c));
        return;
    }
    auto* block = static_cast<FreeBlock*>(aBlock);
    block->next = lists.heads[c];
    lists.heads[c] = block;
    ++lists.count;
    STUBWERK_RUNPOOL_POISON(static_cast<char*>(aBlock) + sizeof(FreeBlock), BlockSize(c) - sizeof(FreeBlock));
}

std::size_t RunPool::FreeCount() {
    Lists& lists = L();
    const std::lock_guard lock(lists.mutex);
    return lists.count;
}

} // namespace Platform::Detail
