#pragma once
// Base fixture for tests that touch engine state: the fixture owns the Platform::Context every
// facade reaches while the test runs (made before any member of a derived fixture, ended after
// them), log output is captured (and not echoed), and debug breaks are counted.
// ResetContext() ends all state in the middle of a test, as a fresh context would start.
#include "Platform/Core/Context.h"
#include "Platform/Log/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TestSupport {

class StaticsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Debug::SetEchoToStderr(false);
        _token = Platform::Debug::AddListener([this](const Platform::LogEntry& e) { logs.push_back(e); });
    }
    // Nothing of the test outlives it: the state goes before the members of the fixture do.
    void TearDown() override { ResetContext(); }

    // Ends every piece of engine state now (log capture included); later uses start afresh.
    void ResetContext() { _context.Reset(); }

    // Messages of one channel, in order.
    std::vector<std::string> Messages(Platform::LogType aType) const {
        std::vector<std::string> out;
        for (const auto& e : logs)
            if (e.type == aType) out.push_back(e.message);
        return out;
    }
    std::vector<std::string> AllMessages() const {
        std::vector<std::string> out;
        for (const auto& e : logs) out.push_back(e.message);
        return out;
    }

    std::vector<Platform::LogEntry> logs;

private:
    Platform::Context _context;
    int _token = 0;
};

} // namespace TestSupport
