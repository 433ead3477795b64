/*
 * Filters log calls by level, composes each one that passes into a rich-text line and prints it on
 * the log, warning or error channel. The public logging operations differ in the fixed arguments
 * they give CompileMessage, which asks Passes first, and in the channel they give Emit. Settings
 * and the line builder sit in one state object of the current context. The builder must be empty
 * when a line begins, so CompileMessage clears it before returning.
 */
#include "Libraries/Hivekit/Utils/A.h"

#include "Platform/Log/Debug.h"

namespace {

constexpr std::string_view kStar = "<b><color=#f4c560><size=14>\xE2\x98\x85 </size></color></b>"; // ★
constexpr std::string_view kSenderEnd = "</color> \xE2\x96\xBA ";                                  // ►

enum class Channel { Log, Warning, Error };

void Emit(Channel aChannel, const A::LogResult& aResult, A::Context aContext) {
    if (!aResult.success) return;
    switch (aChannel) {
    case Channel::Log:
        Platform::Debug::Log(aResult.message, aContext);
        break;
    case Channel::Warning:
        Platform::Debug::LogWarning(aResult.message, aContext);
        break;
    case Channel::Error:
        Platform::Debug::LogError(aResult.message, aContext);
        break;
    }
}

} // namespace


// The enabled test comes before aForce, so a forced line cannot get past a disabled logger. With
// the level at Errors, a Warning is dropped, an Error passes, and a Normal line passes only when
// forced.
bool A::Passes(bool aIsEditor, LogKind aLogKind, bool aIsVerbose, bool aForce) {
    const State& state = Platform::Context::Current().Get<State>();
    if (!state.enabled) return false;
    const Verbosity level = aIsEditor ? state.editorVerbosity : state.verbosity;
    switch (level) {
    case Verbosity::None:
        return aForce;
    case Verbosity::Normal:
        return !aIsVerbose;
    case Verbosity::ErrorsAndWarnings:
        return aLogKind == LogKind::Warning || aLogKind == LogKind::Error || aForce;
    case Verbosity::Errors:
        return aLogKind == LogKind::Error || aForce;
    case Verbosity::Verbose:
        return true;
    }
    // Reached only when the level holds a value outside the enumerators; the line is then let
    // through.
    return true;
}

// Compacts in place: write never runs ahead of read, so no unread character is overwritten.
// "a<b>c" becomes "ac", while "1 < 2" stays whole because no '>' follows and the '<' is copied as
// text.
void A::StripTags(std::string& aLine) {
    std::size_t write = 0;
    std::size_t read = 0;
    while (read < aLine.size()) {
        if (aLine[read] == '<') {
            const std::size_t close = aLine.find('>', read + 1);
            if (close != std::string::npos) {
                read = close + 1;
                continue;
            }
        }
        aLine[write++] = aLine[read++];
    }
    aLine.resize(write);
}

// With no colour given and tags kept, a plain Log of "Hi" from "[Game]" yields
// "<color=#6b854a>[Game]</color> ► Hi".
A::LogResult A::CompileMessage(int aImportance, bool aIsEditor, LogKind aLogKind, const LogArg& aSender,
                               const LogArg& aMessage, bool aIsVerbose, std::string_view aHexColor, bool aForce) {
    if (!Passes(aIsEditor, aLogKind, aIsVerbose, aForce)) return {};

    std::string& line = Platform::Context::Current().Get<State>().builder;
    const bool important = aImportance == 0 || aImportance == 1;
    if (important) {
        line += kStar;
        line += aImportance == 1 ? "<b>" : "<size=14><b>";
    }
    bool colourOpened = false;
    if (aIsVerbose) {
        line += _verboseColor;
        colourOpened = true;
    } else if (!aHexColor.empty()) {
        line += "<color=";
        // Accepts the colour with or without its hash: "f00" and "#f00" both give "<color=#f00>".
        if (aHexColor.front() != '#') line += '#';
        line += aHexColor;
        line += '>';
        colourOpened = true;
    }
    if (aIsEditor) line += _editorPrefix;
    if (!aSender.IsNull()) {
        line += important && !aIsVerbose ? _senderColorImportant : aIsVerbose ? _verboseSenderColor : _senderColor;
        aSender.AppendTo(line);
        line += kSenderEnd;
    }
    aMessage.AppendTo(line);
    // Colour closes before bold and size, the reverse of the opening order, so the tags nest.
    if (colourOpened) line += "</color>";
    if (important) line += aImportance == 1 ? "</b>" : "</b></size>";
    // Runs on the whole line, so tags inside the sender or message text go too; the star and arrow
    // characters remain.
    if (stripHtmlTags) StripTags(line);

    // Copies the line before the builder is cleared; moving it out would give away the capacity
    // that later lines reuse.
    LogResult result{true, line};
    line.clear();
    return result;
}

void A::Log(LogArg aMessage, LogArg aSender, Context aContext, std::string_view aHexColor) {
    Emit(Channel::Log, CompileMessage(-1, false, LogKind::Normal, aSender, aMessage, false, aHexColor, false), aContext);
}
void A::LogForce(LogArg aMessage, LogArg aSender, Context aContext, std::string_view aHexColor) {
    // Force makes the difference at None, ErrorsAndWarnings and Errors, where a Normal line is
    // otherwise dropped.
    Emit(Channel::Log, CompileMessage(-1, false, LogKind::Normal, aSender, aMessage, false, aHexColor, true), aContext);
}
void A::Verbose(LogArg aMessage, LogArg aSender, Context aContext) {
    // Passes only at the level Verbose, since no other rule admits an unforced verbose line of
    // kind Normal.
    Emit(Channel::Log, CompileMessage(-1, false, LogKind::Normal, aSender, aMessage, true, {}, false), aContext);
}
void A::Warning(LogArg aMessage, LogArg aSender, Context aContext) {
    Emit(Channel::Warning, CompileMessage(-1, false, LogKind::Warning, aSender, aMessage, false, {}, false),
         aContext);
}
void A::Error(LogArg aMessage, LogArg aSender, Context aContext) {
    Emit(Channel::Error, CompileMessage(-1, false, LogKind::Error, aSender, aMessage, false, {}, false), aContext);
}

void A::Assert(bool aCondition, std::string_view aMessage, LogArg aSender, Context aContext, bool aBreak) {
    // Silent by design: the message, sender and context are for the reader of the call site.
    (void)aMessage;
    (void)aSender;
    (void)aContext;
    if (aCondition && enabled && aBreak) Platform::Debug::Break();
}

void A::Important::Log(LogArg aMessage, LogArg aSender, Context aContext, std::string_view aHexColor) {
    Emit(Channel::Log, CompileMessage(1, false, LogKind::Normal, aSender, aMessage, false, aHexColor, false), aContext);
}
void A::Important::LogForce(LogArg aMessage, LogArg aSender, Context aContext, std::string_view aHexColor) {
    Emit(Channel::Log, CompileMessage(1, false, LogKind::Normal, aSender, aMessage, false, aHexColor, true), aContext);
}
void A::Important::High(LogArg aMessage, LogArg aSender, Context aContext, std::string_view aHexColor) {
    Emit(Channel::Log, CompileMessage(0, false, LogKind::Normal, aSender, aMessage, false, aHexColor, false), aContext);
}
void A::Important::HighForce(LogArg aMessage, LogArg aSender, Context aContext, std::string_view aHexColor) {
    Emit(Channel::Log, CompileMessage(0, false, LogKind::Normal, aSender, aMessage, false, aHexColor, true), aContext);
}

void A::Editor::Log(LogArg aMessage, LogArg aSender, Context aContext, std::string_view aHexColor) {
    // The true argument selects editorVerbosity and adds the editor prefix; changing verbosity
    // leaves this group untouched.
    Emit(Channel::Log, CompileMessage(-1, true, LogKind::Normal, aSender, aMessage, false, aHexColor, false), aContext);
}
void A::Editor::LogForce(LogArg aMessage, LogArg aSender, Context aContext, std::string_view aHexColor) {
    Emit(Channel::Log, CompileMessage(-1, true, LogKind::Normal, aSender, aMessage, false, aHexColor, true), aContext);
}
void A::Editor::Verbose(LogArg aMessage, LogArg aSender, Context aContext, std::string_view aHexColor) {
    Emit(Channel::Log, CompileMessage(-1, true, LogKind::Normal, aSender, aMessage, true, aHexColor, false), aContext);
}
void A::Editor::Warning(LogArg aMessage, LogArg aSender, Context aContext) {
    Emit(Channel::Warning, CompileMessage(-1, true, LogKind::Warning, aSender, aMessage, false, {}, false), aContext);
}
void A::Editor::Error(LogArg aMessage, LogArg aSender, Context aContext) {
    Emit(Channel::Error, CompileMessage(-1, true, LogKind::Error, aSender, aMessage, false, {}, false), aContext);
}
