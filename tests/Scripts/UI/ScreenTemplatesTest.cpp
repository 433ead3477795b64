// The committed screen templates are exactly what their generator writes.
#include "Support/MachineSkip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

TEST(ScreenTemplates, TheCommittedTemplatesAreWhatTheGeneratorWrites) {
    if (std::system("python3 -c 'import json' > /dev/null 2>&1") != 0) MACHINE_SKIP() << "python3 is not installed";
    const std::filesystem::path source = STUBWERK_SOURCE_DIR;
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("stubwerk-uitemplates-" + std::to_string(::getpid()));
    std::filesystem::remove_all(out);
    const std::string command =
        "python3 '" + (source / "tools/uitemplates/uitemplates.py").string() + "' --out '" + out.string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    auto read = [](const std::filesystem::path& aPath) {
        std::ifstream in(aPath, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    int compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        const auto relative = std::filesystem::relative(entry.path(), out);
        const auto committed = source / "assets" / relative;
        ASSERT_TRUE(std::filesystem::exists(committed)) << relative << " is not committed";
        EXPECT_TRUE(read(entry.path()) == read(committed)) << relative << " differs: run python3 tools/uitemplates/uitemplates.py";
        ++compared;
    }
    EXPECT_EQ(compared, 7);
    std::filesystem::remove_all(out);
}

} // namespace
