// The replaced operator new of the allocation-measuring test programs (see AllocationCounter.h).
// Built apart from the rest of the support library, so other programs keep the sanitizer's own.
#include "Support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
bool g_counting = false;
long g_allocations = 0;
} // namespace

void* operator new(std::size_t aSize) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(aSize ? aSize : 1)) return p;
    throw std::bad_alloc();
}
// The no-throw form too (the standard library's temporary buffers use it), so every block these
// deletes free came from malloc.
void* operator new(std::size_t aSize, const std::nothrow_t&) noexcept {
    if (g_counting) ++g_allocations;
    return std::malloc(aSize ? aSize : 1);
}
void operator delete(void* aPointer) noexcept { std::free(aPointer); }
void operator delete(void* aPointer, const std::nothrow_t&) noexcept { std::free(aPointer); }
void operator delete(void* aPointer, std::size_t) noexcept { std::free(aPointer); }

namespace TestSupport {

void AllocationCounter::Start() {
    g_allocations = 0;
    g_counting = true;
}

long AllocationCounter::Stop() {
    g_counting = false;
    return g_allocations;
}

} // namespace TestSupport
