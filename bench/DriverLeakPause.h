#pragma once
// Display drivers keep allocations they never free; what they allocate while a real window is
// open is not leak-checked (everything else still is). Hold one for as long as the window lives.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Bench {

struct DriverLeakPause {
#if defined(__SANITIZE_ADDRESS__)
    DriverLeakPause() { __lsan_disable(); }
    ~DriverLeakPause() { __lsan_enable(); }
#endif
};

} // namespace Bench
