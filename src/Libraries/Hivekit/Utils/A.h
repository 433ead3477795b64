#pragma once
// The logger: rich-text lines (colour, bold and size tags that a rich console renders) on the
// engine's log, warning and error channels, filtered by a level. A sender (any object: the game
// passes bracketed tags such as "[Game]") is printed in colour before the message. Important
// lines carry a gold star, verbose lines are grey, editor lines have their own prefix and level.
// Main thread only: every line is composed in one shared builder.
#include "Libraries/Hivekit/Utils/LogArg.h"
#include "Platform/Core/ContextField.h"

#include <string>
#include <string_view>

namespace Platform {
class Object;
}

// A higher level lets fewer messages through; None lets only forced messages through.
enum class Verbosity { None = 0, Verbose = 1, Normal = 2, ErrorsAndWarnings = 3, Errors = 4 };

namespace Hivekit::Utils {
// The logger's settings and its line builder, kept in the current context.
struct LoggerState {
    Verbosity verbosity = Verbosity::Normal;
    Verbosity editorVerbosity = Verbosity::Normal;
    bool enabled = true;
    bool stripHtmlTags = false;
    std::string builder; // every line is composed here, emptied (capacity kept) after each line
};
} // namespace Hivekit::Utils

class A {
public:
    using LogArg = Hivekit::Utils::LogArg;
    using Context = const Platform::Object*;

    A() = delete;

    // Selects the filter rule only; the channel is fixed by the operation.
    enum class LogKind { Normal = 0, Warning = 1, Error = 2 };

    struct LogResult {
        bool success = false; // print it
        std::string message;
    };

    using State = Hivekit::Utils::LoggerState;
    // Fields of the current context: `A::verbosity = Verbosity::Verbose;` and `if (A::enabled)`.
    static constexpr Platform::ContextField<&State::verbosity> verbosity{};       // every group but the editor group
    static constexpr Platform::ContextField<&State::editorVerbosity> editorVerbosity{}; // the editor group
    static constexpr Platform::ContextField<&State::enabled> enabled{}; // false silences everything, forced lines and assertions included
    static constexpr Platform::ContextField<&State::stripHtmlTags> stripHtmlTags{}; // remove every tag from the finished line

    static void Log(LogArg aMessage, LogArg aSender = {}, Context aContext = nullptr, std::string_view aHexColor = {});
    // Printed whatever the level (while enabled).
    static void LogForce(LogArg aMessage, LogArg aSender = {}, Context aContext = nullptr,
                         std::string_view aHexColor = {});
    static void Verbose(LogArg aMessage, LogArg aSender = {}, Context aContext = nullptr);
    static void Warning(LogArg aMessage, LogArg aSender = {}, Context aContext = nullptr);
    static void Error(LogArg aMessage, LogArg aSender = {}, Context aContext = nullptr);

    // Takes the failure condition: when aCondition is true (and the logger is enabled) it breaks
    // into the debugger if aBreak is set. It writes nothing to any log.
    static void Assert(bool aCondition, std::string_view aMessage, LogArg aSender = {}, Context aContext = nullptr,
                       bool aBreak = true);

    // Starred bold lines: Log and LogForce in bold, High and HighForce also in a larger size.
    class Important {
    public:
        Important() = delete;
        static void Log(LogArg aMessage, LogArg aSender = {}, Context aContext = nullptr,
                        std::string_view aHexColor = {});
        static void LogForce(LogArg aMessage, LogArg aSender = {}, Context aContext = nullptr,
                             std::string_view aHexColor = {});
        static void High(LogArg aMessage, LogArg aSender = {}, Context aContext = nullptr,
                         std::string_view aHexColor = {});
        static void HighForce(LogArg aMessage, LogArg aSender = {}, Context aContext = nullptr,
                              std::string_view aHexColor = {});
    };

    // Lines prefixed "[Editor] " and filtered by editorVerbosity; they print on the device too.
    class Editor {
    public:
        Editor() = delete;
        static void Log(LogArg aMessage, LogArg aSender = {}, Context aContext = nullptr,
                        std::string_view aHexColor = {});
        static void LogForce(LogArg aMessage, LogArg aSender = {}, Context aContext = nullptr,
                             std::string_view aHexColor = {});
        // Always grey: the colour is ignored.
        static void Verbose(LogArg aMessage, LogArg aSender = {}, Context aContext = nullptr,
                            std::string_view aHexColor = {});
        static void Warning(LogArg aMessage, LogArg aSender = {}, Context aContext = nullptr);
        static void Error(LogArg aMessage, LogArg aSender = {}, Context aContext = nullptr);
    };

private:
    static constexpr std::string_view _editorPrefix = "[Editor] ";
    static constexpr std::string_view _verboseColor = "<color=#666666>";
    static constexpr std::string_view _senderColor = "<color=#6b854a>";
    static constexpr std::string_view _senderColorImportant = "<color=#785814>";
    static constexpr std::string_view _verboseSenderColor = "<color=#6b854a>";

    // Importance: -1 none, 1 important, 0 high. Filters first, then composes.
    static LogResult CompileMessage(int aImportance, bool aIsEditor, LogKind aLogKind, const LogArg& aSender,
                                    const LogArg& aMessage, bool aIsVerbose, std::string_view aHexColor, bool aForce);
    static bool Passes(bool aIsEditor, LogKind aLogKind, bool aIsVerbose, bool aForce);
    // Removes every "<...>" tag (what the pattern "<[^>]*>" matches) in place.
    static void StripTags(std::string& aLine);
};
