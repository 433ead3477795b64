#pragma once
// One reset entry point for every piece of static state (engine facades, loggers, caches).
// A static owner registers its reset function under a fixed key when it first creates its state;
// test fixtures call ResetAllStatics() so each test starts from a fresh process-like state.
#include <functional>
#include <string>

namespace Platform {

// Registers (or replaces) the reset function stored under aKey.
void RegisterStaticReset(const std::string& aKey, std::function<void()> aReset);

// Runs every registered reset, the most recently registered first. Registrations stay, so an
// owner registers once (typically on first use) and is reset by every later call.
void ResetAllStatics();

} // namespace Platform
