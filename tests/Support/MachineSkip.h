#pragma once
// MACHINE_SKIP() << "why": for a test that needs something of the machine it runs on (a display,
// a sound output, a font, a tool). Where it is missing the test skips, so the suite runs on any
// machine; but the test command provides all of them and sets STUBWERK_NO_SKIP=1, and there the
// same line is a failure: a set-up that lost the display or the sound output cannot pass with
// the backends untested.
//
// Like GTEST_SKIP it returns from the current function (a SetUp that skips or fails this way
// keeps the test body from running) and takes a message with <<.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace TestSupport {

inline bool SkipsAreFailures() {
    const char* value = std::getenv("STUBWERK_NO_SKIP");
    return value && std::strcmp(value, "1") == 0;
}

inline ::testing::TestPartResult::Type MachineSkipResult() {
    return SkipsAreFailures() ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip;
}

inline const char* MachineSkipNote() {
    return SkipsAreFailures() ? "STUBWERK_NO_SKIP=1: a missing machine part fails the test here" : "";
}

} // namespace TestSupport

#define MACHINE_SKIP()                                                                                       \
    return ::testing::internal::AssertHelper(::TestSupport::MachineSkipResult(), __FILE__, __LINE__,        \
                                             ::TestSupport::MachineSkipNote()) = ::testing::Message()
