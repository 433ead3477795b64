#pragma once
// Base fixture for tests that touch static state: every static facade is reset before and after
// each test, log output is captured (and not echoed), and debug breaks are counted.
#include "Platform/Core/StaticState.h"
#include "Platform/Log/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TestSupport {

class StaticsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::ResetAllStatics();
        Platform::Debug::SetEchoToStderr(false);
        _token = Platform::Debug::AddListener([this](const Platform::LogEntry& e) { logs.push_back(e); });
    }
    void TearDown() override { Platform::ResetAllStatics(); }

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
    int _token = 0;
};

} // namespace TestSupport
