#pragma once
// For tests that the committed assets are exactly what a generator tool writes: runs the tool
// (a python script of tools/, given relative to the source tree) into a fresh temporary folder
// and compares every file it wrote with the one committed at the same place under assets/.
// Skips as a machine part (see MachineSkip.h) where python3 is missing. The caller checks the
// count of compared files, and returns first when the test was skipped or failed fatally.
#include "Support/MachineSkip.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace TestSupport {

inline void CompareGeneratedWithCommitted(const std::string& aTool, int& aCompared) {
    aCompared = 0;
    if (std::system("python3 -c 'import json' > /dev/null 2>&1") != 0) MACHINE_SKIP() << "python3 is not installed";
    const std::filesystem::path source = STUBWERK_SOURCE_DIR;
    const TempDir folder("stubwerk-" + std::filesystem::path(aTool).stem().string());
    const std::filesystem::path& out = folder.path();
    ASSERT_FALSE(out.empty());
    const std::string command = "python3 '" + (source / aTool).string() + "' --out '" + out.string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    auto read = [](const std::filesystem::path& aPath) {
        std::ifstream in(aPath, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        const auto relative = std::filesystem::relative(entry.path(), out);
        const auto committed = source / "assets" / relative;
        ASSERT_TRUE(std::filesystem::exists(committed)) << relative << " is not committed";
        EXPECT_TRUE(read(entry.path()) == read(committed)) << relative << " differs: run python3 " << aTool;
        ++aCompared;
    }
}

} // namespace TestSupport
