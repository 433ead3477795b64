#pragma once
// The game's command line:
//   stubwerk [--headless] [--frames N] [--data-dir DIR] [--help]
// ParseCommandLine never exits the process: it reports what to do in CommandLineResult, and
// main() prints `output` (usage or error text) and returns `exitStatus` when `shouldExit`.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

struct CommandLineOptions {
    bool headless = false;
    // Frames to run before quitting; none = run until closed.
    std::optional<long long> frames;
    // Where saves and preferences live.
    std::string dataDir;
};

struct CommandLineResult {
    CommandLineOptions options;
    bool shouldExit = false;
    int exitStatus = 0;  // 0 after --help, 2 after a usage error
    std::string output;  // text for stdout (help) or stderr (errors), ends with a newline
};

// Reads an environment variable; nullopt when unset.
using EnvironmentReader = std::function<std::optional<std::string>(const char*)>;

std::string CommandLineUsage();

// The default data directory: $XDG_DATA_HOME/stubwerk when that is an absolute path, else
// $HOME/.local/share/stubwerk, else "./stubwerk-data" when HOME is unset too.
std::string DefaultDataDirectory(const EnvironmentReader& aEnvironment);

// Parses argv (argv[0] is the program). Values may follow as the next argument or after '='
// (--frames=10). aEnvironment defaults to the process environment.
CommandLineResult ParseCommandLine(int aArgc, const char* const* aArgv, const EnvironmentReader& aEnvironment = {});

} // namespace Platform
