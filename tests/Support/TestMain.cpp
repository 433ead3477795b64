// The test programs' entry point: GoogleTest, plus one fresh Platform::Context per test, so a
// test that uses any facade starts from a new process-like state and leaves nothing behind for
// the next one. Fixtures may make their own context on top (StaticsFixture does).
#include "Platform/Core/Context.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace {

// Every test program runs in the same repeatable surroundings, however it is started (by CTest or
// by hand); a value already in the environment wins, so a run can try another seed:
// - Mesa's software rasterizer draws on the calling thread and keeps no shader cache, so no
//   driver thread is running when LeakSanitizer stops the process for its check at exit (its
//   tracer can crash on a driver thread that is half torn down);
// - OpenAL Soft plays into its silent null output, so the audio backend needs no sound card;
// - every random generator starts from the same seed, also in the game processes tests start.
void SetTestSurroundings() {
    static constexpr std::pair<const char*, const char*> kSurroundings[] = {
        {"LP_NUM_THREADS", "0"},
        {"MESA_SHADER_CACHE_DISABLE", "true"},
        {"mesa_glthread", "false"},
        {"ALSOFT_DRIVERS", "null"},
        {"STUBWERK_SEED", STUBWERK_TEST_SEED},
    };
    for (const auto& [name, value] : kSurroundings) setenv(name, value, 0);
}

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
    SetTestSurroundings();
    ::testing::InitGoogleTest(&argc, argv);
    // Suite-wide set-up (SetUpTestSuite) runs outside any test: it gets this program-wide context.
    Platform::Context programContext;
    ::testing::UnitTest::GetInstance()->listeners().Append(new ContextPerTest); // owned by GoogleTest
    return RUN_ALL_TESTS();
}
