/*
 * Turns the program arguments into options, or into a result that asks the caller to exit with
 * text to print. ParseCommandLine walks the arguments once and stops at the first error or help
 * request; errors carry status 2 and help carries 0. The data directory comes from its option when
 * given and otherwise from DefaultDataDirectory, which consults the environment.
 */
#include "Platform/App/CommandLine.h"

#include <charconv>
#include <cstdlib>

namespace Platform {
namespace {
std::optional<std::string> ProcessEnvironment(const char* aName) {
    // Copied because the buffer getenv returns may change when the environment does.
    if (const char* value = std::getenv(aName)) return std::string(value);
    return std::nullopt;
}

CommandLineResult UsageError(const std::string& aMessage) {
    CommandLineResult result;
    result.shouldExit = true;
    result.exitStatus = 2;
    result.output = "stubwerk: " + aMessage + "\n" + CommandLineUsage();
    return result;
}

// A whole positive decimal number, nothing else.
std::optional<long long> ParseFrames(std::string_view aText) {
    long long value = 0;
    const char* end = aText.data() + aText.size();
    auto [ptr, ec] = std::from_chars(aText.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12x" fails the end check, while a
    // number too large for long long sets ec. It accepts a minus sign, which leaves "-5" to the
    // range check.
    if (aText.empty() || ec != std::errc() || ptr != end || value <= 0) return std::nullopt;
    return value;
}
} // namespace

std::string CommandLineUsage() {
    return "Usage: stubwerk [--headless] [--frames N] [--data-dir DIR] [--help]\n"
           "  --headless      run without a window, sound or GPU\n"
           "  --frames N      quit after N frames (N > 0)\n"
           "  --data-dir DIR  keep saves and preferences in DIR\n"
           "  --help          show this text\n";
}

std::string DefaultDataDirectory(const EnvironmentReader& aEnvironment) {
    // An empty reader falls back to the process environment. Binding to a const reference keeps
    // the temporary alive until the function returns.
    const EnvironmentReader& env = aEnvironment ? aEnvironment : EnvironmentReader(ProcessEnvironment);
    // Relative or empty XDG values are invalid by the base-directory rules and are ignored.
    if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty() && xdg->front() == '/') return *xdg + "/stubwerk";
    if (auto home = env("HOME"); home && !home->empty()) return *home + "/.local/share/stubwerk";
    return "./stubwerk-data";
}

CommandLineResult ParseCommandLine(int aArgc, const char* const* aArgv, const EnvironmentReader& aEnvironment) {
    CommandLineResult result;
    std::optional<std::string> dataDir;
    for (int i = 1; i < aArgc; ++i) {
        std::string_view arg = aArgv[i] ? aArgv[i] : "";
        std::optional<std::string_view> inlineValue;
        // Only arguments with two dashes are split at "=", so "-h=x" stays whole and is reported
        // as unknown.
        if (arg.starts_with("--")) {
            if (const auto eq = arg.find('='); eq != std::string_view::npos) {
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
            }
        }
        // Accepts both "--frames=5" and "--frames 5". The second form advances i, so the loop does
        // not read the value as an option.
        auto takeValue = [&]() -> std::optional<std::string_view> {
            if (inlineValue) return inlineValue;
            if (i + 1 >= aArgc || !aArgv[i + 1]) return std::nullopt;
            return std::string_view(aArgv[++i]);
        };

        if (arg == "--help" || arg == "-h") {
            if (inlineValue) return UsageError("option '--help' takes no value");
            CommandLineResult help;
            help.shouldExit = true;
            help.exitStatus = 0;
            help.output = CommandLineUsage();
            return help;
        }
        if (arg == "--headless") {
            if (inlineValue) return UsageError("option '--headless' takes no value");
            result.options.headless = true;
        } else if (arg == "--frames") {
            const auto value = takeValue();
            if (!value) return UsageError("option '--frames' needs a number");
            const auto frames = ParseFrames(*value);
            if (!frames) return UsageError("bad value for '--frames': '" + std::string(*value) + "' (a whole number above 0)");
            result.options.frames = frames;
        } else if (arg == "--data-dir") {
            const auto value = takeValue();
            if (!value || value->empty()) return UsageError("option '--data-dir' needs a directory");
            dataDir = std::string(*value);
        } else {
            // Quotes the argument as typed, including any "=value" part that was cut from arg.
            return UsageError("unknown option '" + std::string(aArgv[i] ? aArgv[i] : "") + "'");
        }
    }
    // The environment is read only when no directory was given; a repeated option keeps its last
    // value.
    result.options.dataDir = dataDir ? *dataDir : DefaultDataDirectory(aEnvironment);
    return result;
}

} // namespace Platform
