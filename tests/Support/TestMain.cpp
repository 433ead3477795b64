// The test programs' entry point: GoogleTest, plus one fresh Platform::Context per test, so a
// test that uses any facade starts from a new process-like state and leaves nothing behind for
// the next one. Fixtures may make their own context on top (StaticsFixture does).
#include "Platform/Core/Context.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ContextPerTest : public ::testing::EmptyTestEventListener {
public:
    // Made before the fixture is constructed and ended after it is destroyed.
    void OnTestStart(const ::testing::TestInfo&) override { _context = std::make_unique<Platform::Context>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { _context.reset(); }

private:
    std::unique_ptr<Platform::Context> _context;
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Suite-wide set-up (SetUpTestSuite) runs outside any test: it gets this program-wide context.
    Platform::Context programContext;
    ::testing::UnitTest::GetInstance()->listeners().Append(new ContextPerTest); // owned by GoogleTest
    return RUN_ALL_TESTS();
}
