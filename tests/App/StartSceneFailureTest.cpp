// A start scene that cannot load leaves nothing to run: the game ends at once with that error and
// a nonzero exit status, whatever is wrong with the file (damaged, crafted or missing).
#include "Support/StubwerkProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

struct Row {
    const char* name;
    std::string scene; // the start scene's text; empty: no file
    std::string error;
};

TEST(StartSceneFailureTest, AStartSceneThatCannotLoadEndsTheProgramWithItsError) {
    const std::string binary = TestSupport::StubwerkBinary();
    if (binary.empty()) GTEST_SKIP() << "no stubwerk binary: set STUBWERK_BINARY";
    ASSERT_EQ(binary.find('\''), std::string::npos) << "a quote in the binary's path";

    const std::vector<Row> rows = {
        {"NumberOutOfRange", R"({"roots": [{"name": "Game", "position": [1e400, 0, 0]}]})",
         "not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
        {"TooDeep", R"({"roots": [{"name": "Game", "children": )" + std::string(100000, '[') + "}]}",
         "line 1: nested deeper than 128 levels"},
        {"Missing", "", "no such file"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        char folder[] = "/tmp/stubwerk-start-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        const std::filesystem::path dir(folder);
        std::filesystem::create_directories(dir / "assets" / "Scenes");
        if (!row.scene.empty()) std::ofstream(dir / "assets" / "Scenes" / "Main.scene.json") << row.scene;

        // Both paths are ours (the binary's and a fresh temporary folder), each one quoted word.
        const TestSupport::ProcessRun run = TestSupport::RunCommand("STUBWERK_ASSETS='" + (dir / "assets").string() + "' '" +
                                                                    binary + "' --headless --frames 600 --data-dir '" +
                                                                    (dir / "data").string() + "'");
        std::filesystem::remove_all(dir);

        EXPECT_EQ(run.exitStatus, 1) << run.output;
        EXPECT_NE(run.output.find("stubwerk: the start scene \"Main\" did not load: Scenes/Main.scene.json: " + row.error),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("Stopped after"), std::string::npos) << run.output;
    }
}

} // namespace
