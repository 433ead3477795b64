/*
 * Feeds argument lists and made-up environments to the command line parser and checks the options,
 * exit status and text it returns. Parse supplies the program name and a fixed HOME, so no result
 * depends on the machine running the tests. The parser hands back its wish to exit as data, which
 * lets failing input be tested in the same process.
 */
#include "Platform/App/CommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace Platform;

namespace {

EnvironmentReader FakeEnv(std::map<std::string, std::string> aVars) {
    // The reader owns its copy of the variables. A variable that is absent gives nullopt and one
    // set to nothing gives an empty text, so tests can tell the two apart.
    return [vars = std::move(aVars)](const char* aName) -> std::optional<std::string> {
        auto it = vars.find(aName);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

CommandLineResult Parse(std::vector<const char*> aArgs, const EnvironmentReader& aEnv = FakeEnv({{"HOME", "/home/p"}})) {
    // The parser expects the program name first, as in argv. The list was taken by value, so the
    // caller's stays as it was.
    aArgs.insert(aArgs.begin(), "stubwerk");
    return ParseCommandLine(static_cast<int>(aArgs.size()), aArgs.data(), aEnv);
}

TEST(CommandLineTest, ParsesTheKnownOptions) {
    auto r = Parse({"--headless", "--frames", "120", "--data-dir", "/tmp/x"});
    EXPECT_FALSE(r.shouldExit);
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");

    // The joined form means the same as the separate one, and headless is off again because each
    // parse starts from the defaults.
    r = Parse({"--frames=3", "--data-dir=rel/dir"});
    EXPECT_EQ(r.options.frames, 3);
    EXPECT_EQ(r.options.dataDir, "rel/dir");
    EXPECT_FALSE(r.options.headless);

    r = Parse({});
    // Without the option frames is empty instead of 0, and 0 is not accepted as a value either.
    EXPECT_FALSE(r.options.frames.has_value());
}

TEST(CommandLineTest, BadInputGivesUsageAndStatusTwo) {
    // Covers an unknown option, missing and empty values, numbers that are not whole or are below
    // 1, a value given to a plain switch, and a stray word.
    const std::vector<std::vector<const char*>> bad = {
        {"--bogus"}, {"--frames"}, {"--frames", "abc"}, {"--frames", "0"}, {"--frames", "-4"},
        {"--frames", "12x"}, {"--data-dir"}, {"--data-dir="}, {"--headless=yes"}, {"extra"},
    };
    for (const auto& args : bad) {
        const auto r = Parse(args);
        EXPECT_TRUE(r.shouldExit) << args[0];
        EXPECT_EQ(r.exitStatus, 2) << args[0];
        EXPECT_THAT(r.output, ::testing::HasSubstr("Usage: stubwerk")) << args[0];
    }
}

TEST(CommandLineTest, HelpExitsWithZero) {
    // Help ends the parsing: the unknown option behind it is not reported, and the status stays 0.
    const auto r = Parse({"--headless", "--help", "--bogus"});
    EXPECT_TRUE(r.shouldExit);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_THAT(r.output, ::testing::StartsWith("Usage: stubwerk"));
}

TEST(CommandLineTest, DefaultDataDirectoryFollowsXdgThenHome) {
    EXPECT_EQ(DefaultDataDirectory(FakeEnv({{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/p"}})), "/x/data/stubwerk");
    // A variable that is empty, or below a path that is relative, is passed over in favour of
    // HOME. With neither set, a folder in the working directory is used.
    EXPECT_EQ(DefaultDataDirectory(FakeEnv({{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}})),
              "/home/p/.local/share/stubwerk");
    EXPECT_EQ(DefaultDataDirectory(FakeEnv({{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/p"}})),
              "/home/p/.local/share/stubwerk");
    EXPECT_EQ(DefaultDataDirectory(FakeEnv({})), "./stubwerk-data");
    EXPECT_EQ(Parse({}).options.dataDir, "/home/p/.local/share/stubwerk");
}

} // namespace
