#pragma once
// Display drivers (Mesa, its LLVM back end, D-Bus under SDL) keep allocations they never free and
// are unloaded at shutdown, so the leak checker would blame the test for them. Tests that open a
// real window hold this guard for their whole run; allocations made meanwhile on this thread are
// not leak-checked. Everything else stays checked.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace TestSupport {

class DriverLeakGuard {
public:
    DriverLeakGuard() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    ~DriverLeakGuard() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    DriverLeakGuard(const DriverLeakGuard&) = delete;
    DriverLeakGuard& operator=(const DriverLeakGuard&) = delete;
};

} // namespace TestSupport
