/*
 * Checks what each logger call sends to the log: whether the line passes the level filter, which
 * channel it goes to, and its exact text with tags kept or stripped. Logged lines are collected in
 * logs, which the tests empty between calls so that a check sees only the newest line. The filter
 * test runs a table of levels against the plain and the Editor functions, and the text test runs
 * each LineCase once per tag setting. The logger's switches are static, so a test sets the ones it
 * depends on before it logs. Assert is judged by a count of breaks, as it writes no line.
 */
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/Context.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Text/NumberCulture.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Platform::LogType;

class LoggerTest : public TestSupport::StaticsFixture {
protected:
    // The one line logged, with its channel; fails when not exactly one.
    Platform::LogEntry Only() const {
        // EXPECT records the failure but does not stop the function, so the empty case still needs
        // its own return; front() on an empty vector is undefined.
        EXPECT_EQ(logs.size(), 1u);
        return logs.empty() ? Platform::LogEntry{} : logs.front();
    }
};

// --- Filter matrix ---------------------------------------------------------------------------

// Which of the five kinds of line each level shows: verbose, normal, warning, error, forced.
struct FilterRow {
    Verbosity level;
    // The position is the kind of line, in the same order as ops and channels in the filter test,
    // so the three must be changed together.
    bool shown[5];
};
// Forced lines pass at all five levels, even None. From Verbose downwards each row drops one more
// kind: first verbose, then normal, then warning.
constexpr FilterRow kFilterTable[] = {
    {Verbosity::None, {false, false, false, false, true}},
    {Verbosity::Verbose, {true, true, true, true, true}},
    {Verbosity::Normal, {false, true, true, true, true}},
    {Verbosity::ErrorsAndWarnings, {false, false, true, true, true}},
    {Verbosity::Errors, {false, false, false, true, true}},
};

struct Group {
    const char* name;
    // Selects which of the two levels the group must obey, editorVerbosity or verbosity.
    bool editor;
    // Plain function pointers with a single parameter. The logger functions also accept a sender,
    // a context and a colour, so they are wrapped in lambdas, which convert to pointers because
    // they capture nothing.
    void (*verbose)(A::LogArg);
    void (*normal)(A::LogArg);
    void (*warning)(A::LogArg);
    void (*error)(A::LogArg);
    void (*forced)(A::LogArg);
};
const Group kGroups[] = {
    {"A", false, [](A::LogArg m) { A::Verbose(m); }, [](A::LogArg m) { A::Log(m); },
     [](A::LogArg m) { A::Warning(m); }, [](A::LogArg m) { A::Error(m); }, [](A::LogArg m) { A::LogForce(m); }},
    {"Editor", true, [](A::LogArg m) { A::Editor::Verbose(m); }, [](A::LogArg m) { A::Editor::Log(m); },
     [](A::LogArg m) { A::Editor::Warning(m); }, [](A::LogArg m) { A::Editor::Error(m); },
     [](A::LogArg m) { A::Editor::LogForce(m); }},
};

TEST_F(LoggerTest, FilterMatrixPerGroupWithItsOwnLevel) {
    for (const Group& group : kGroups) {
        for (const FilterRow& row : kFilterTable) {
            // The other group's level is set to the opposite extreme to show it plays no part.
            A::verbosity = group.editor ? (row.level == Verbosity::None ? Verbosity::Verbose : Verbosity::None)
                                        : row.level;
            A::editorVerbosity = group.editor ? row.level
                                              : (row.level == Verbosity::None ? Verbosity::Verbose : Verbosity::None);
            void (*ops[5])(A::LogArg) = {group.verbose, group.normal, group.warning, group.error, group.forced};
            // Verbose, normal and forced lines share the Log channel, so there the channel alone
            // does not tell the kind.
            const LogType channels[5] = {LogType::Log, LogType::Log, LogType::Warning, LogType::Error, LogType::Log};
            for (int kind = 0; kind < 5; ++kind) {
                // Without this the count would include lines of the kinds tested before.
                logs.clear();
                ops[kind]("m");
                SCOPED_TRACE(std::string(group.name) + " level " + std::to_string(static_cast<int>(row.level)) +
                             " kind " + std::to_string(kind));
                // ASSERT leaves the test when the count is wrong, so front() below is not reached
                // with an empty list.
                ASSERT_EQ(logs.size(), row.shown[kind] ? 1u : 0u);
                if (row.shown[kind]) {
                    EXPECT_EQ(logs.front().type, channels[kind]);
                }
            }
        }
    }
}

TEST_F(LoggerTest, DisabledSilencesForcedLinesAndAssertions) {
    // The main switch outranks the level. Verbosity is set to its most open value, so the silence
    // can only come from this.
    A::enabled = false;
    A::verbosity = Verbosity::Verbose;
    A::LogForce("m");
    A::Important::HighForce("m");
    A::Important::LogForce("m");
    A::Editor::LogForce("m");
    A::Error("m");
    // Condition and break flag are both true, which would cause a break if logging were enabled.
    A::Assert(true, "Can't load AdSettings!", "[AdWrapper]", nullptr, true);
    EXPECT_TRUE(logs.empty());
    EXPECT_EQ(Platform::Debug::BreakCount(), 0u);
}

TEST_F(LoggerTest, LevelsAreResetWithTheStatics) {
    // All four switches are moved away from their defaults first, so the checks below can only
    // pass if the reset really restores them.
    A::verbosity = Verbosity::Errors;
    A::editorVerbosity = Verbosity::None;
    A::enabled = false;
    A::stripHtmlTags = true;
    Platform::Context::Current().Reset();
    EXPECT_EQ(A::verbosity, Verbosity::Normal);
    EXPECT_EQ(A::editorVerbosity, Verbosity::Normal);
    EXPECT_TRUE(A::enabled);
    EXPECT_FALSE(A::stripHtmlTags);
}

// --- Composition -----------------------------------------------------------------------------

const std::string kStar = "<b><color=#f4c560><size=14>\xE2\x98\x85 </size></color></b>";
// The surrounding spaces are part of the separator, and they remain when tags are stripped, as
// only the tags go.
const std::string kArrow = " \xE2\x96\xBA ";

class Pool {
public:
    // The logger takes an object with this method as a sender and prints the returned text in the
    // sender's place.
    std::string ToString() const { return "KivPoolContainer"; }
};

struct LineCase {
    const char* name;
    // Kept as a function because it is called twice, after the tag setting has been changed each
    // time.
    std::function<void()> log;
    LogType channel;
    std::string rich;     // tags kept
    std::string stripped; // with stripHtmlTags
};

class LineTest : public LoggerTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTest, ComposesTheExactLine) {
    // Both levels are fully open, so no case is filtered out and Only finds exactly one line.
    A::verbosity = Verbosity::Verbose;
    A::editorVerbosity = Verbosity::Verbose;
    for (bool strip : {false, true}) {
        logs.clear();
        // Has to be set before the call, because the text is composed while logging.
        A::stripHtmlTags = strip;
        GetParam().log();
        const auto entry = Only();
        EXPECT_EQ(entry.type, GetParam().channel);
        EXPECT_EQ(entry.message, strip ? GetParam().stripped : GetParam().rich) << (strip ? "stripped" : "rich");
    }
}

// The sender comes first in its own colour, then the arrow, then the message. A missing sender
// drops the arrow too, but a null message leaves sender and arrow in place. Verbose lines are
// always grey and ignore a given colour, and a colour works with or without "#". The Editor mark
// stands before the sender. Stripping also removes tags inside the caller's own text, but a "<"
// that no ">" closes stays: "a<b>c</b>d<e" becomes "acd<e".
INSTANTIATE_TEST_SUITE_P(
    Lines, LineTest,
    ::testing::Values(
        LineCase{"WarningWithSender",
                 [] { A::Warning("Index of level out of bounds (3).", "[LevelManager]"); }, LogType::Warning,
                 "<color=#6b854a>[LevelManager]</color>" + kArrow + "Index of level out of bounds (3).",
                 "[LevelManager]" + kArrow + "Index of level out of bounds (3)."},
        LineCase{"VerboseWithSender", [] { A::Verbose("text", "[Game]"); }, LogType::Log,
                 "<color=#666666><color=#6b854a>[Game]</color>" + kArrow + "text</color>", "[Game]" + kArrow + "text"},
        LineCase{"HighWithColourNoSender", [] { A::Important::High("text", nullptr, nullptr, "ff0000"); },
                 LogType::Log, kStar + "<size=14><b><color=#ff0000>text</color></b></size>",
                 "\xE2\x98\x85 text"},
        LineCase{"HighWithHashedColourIsTheSame", [] { A::Important::High("text", nullptr, nullptr, "#ff0000"); },
                 LogType::Log, kStar + "<size=14><b><color=#ff0000>text</color></b></size>",
                 "\xE2\x98\x85 text"},
        LineCase{"ImportantLogWithSender", [] { A::Important::LogForce("<b>Stubwerk</b> v1.4.0", "[Game]"); },
                 LogType::Log, kStar + "<b><color=#785814>[Game]</color>" + kArrow + "<b>Stubwerk</b> v1.4.0</b>",
                 "\xE2\x98\x85 [Game]" + kArrow + "Stubwerk v1.4.0"},
        LineCase{"LogWithColourAndSender", [] { A::Log("text", "[S]", nullptr, "00ff00"); }, LogType::Log,
                 "<color=#00ff00><color=#6b854a>[S]</color>" + kArrow + "text</color>", "[S]" + kArrow + "text"},
        LineCase{"EditorVerboseIgnoresTheColour", [] { A::Editor::Verbose("text", nullptr, nullptr, "ff0000"); },
                 LogType::Log, "<color=#666666>[Editor] text</color>", "[Editor] text"},
        LineCase{"EditorErrorWithObjectSender", [] { A::Editor::Error("is not polled", Pool{}); }, LogType::Error,
                 "[Editor] <color=#6b854a>KivPoolContainer</color>" + kArrow + "is not polled",
                 "[Editor] KivPoolContainer" + kArrow + "is not polled"},
        LineCase{"NullSenderAddsNoArrow", [] { A::Log("plain"); }, LogType::Log, "plain", "plain"},
        LineCase{"NullMessageAddsNothing", [] { A::Error(nullptr, "[S]"); }, LogType::Error,
                 "<color=#6b854a>[S]</color>" + kArrow, "[S]" + kArrow},
        LineCase{"TagsInsideTheMessageAreStrippedToo", [] { A::Log("a<b>c</b>d<e", "<i>[S]</i>"); }, LogType::Log,
                 "<color=#6b854a><i>[S]</i></color>" + kArrow + "a<b>c</b>d<e", "[S]" + kArrow + "acd<e"},
        LineCase{"NumbersAndBooleans", [] { A::Log(42, true); }, LogType::Log,
                 "<color=#6b854a>True</color>" + kArrow + "42", "True" + kArrow + "42"}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST_F(LoggerTest, EditorWarningFollowsItsOwnLevel) {
    // At this level a warning is dropped, so the Editor line gets through only because its own
    // level is the one consulted.
    A::verbosity = Verbosity::Errors;
    A::editorVerbosity = Verbosity::Normal;
    A::Warning("dropped");
    A::Editor::Warning("Nothig for loading!", "[Pool]");
    EXPECT_EQ(Messages(LogType::Warning),
              std::vector<std::string>{"[Editor] <color=#6b854a>[Pool]</color>" + kArrow + "Nothig for loading!"});
}

TEST_F(LoggerTest, EngineObjectsPrintTheirTextFormAndGoWithTheLineAsContext) {
    auto stage = Platform::GameObject::Create("Stage");
    // The second argument is printed as the sender, while the third is not printed but travels
    // with the entry as its context.
    A::Log("joined", stage, stage.Get());
    const auto entry = Only();
    EXPECT_EQ(entry.message, "<color=#6b854a>Stage (GameObject)</color>" + kArrow + "joined");
    EXPECT_EQ(entry.context, stage.Get());
    logs.clear();
    A::Log("m", Platform::Ref<Platform::GameObject>{}); // an empty handle is no sender
    EXPECT_EQ(Only().message, "m");
}

TEST_F(LoggerTest, NumbersAreWrittenInTheCurrentCulture) {
    Platform::Culture::SetCurrent(Platform::NumberCulture::CommaDecimal());
    // Message first, sender second: 1.5 is printed in the sender's place as "1,5" and 0.1 after
    // the arrow as "0,1".
    A::Log(0.1f, 1.5);
    EXPECT_EQ(Only().message, "<color=#6b854a>1,5</color>" + kArrow + "0,1");
    logs.clear();
    Platform::Culture::SetCurrent(Platform::NumberCulture::Invariant());
    // The sender is a float and is printed with float digits, 0.33333334. Widened to double first,
    // it would show a longer tail.
    A::Log(-7, 1.0f / 3.0f);
    EXPECT_EQ(Only().message, "<color=#6b854a>0.33333334</color>" + kArrow + "-7");
}

// --- Assert ----------------------------------------------------------------------------------

TEST_F(LoggerTest, AssertBreaksOnlyWhenConditionEnabledAndBreakAndLogsNothing) {
    // Counts through all eight combinations, one bit per flag: 5, for example, is condition and
    // break without enabled.
    for (int bits = 0; bits < 8; ++bits) {
        const bool condition = (bits & 1) != 0;
        const bool enabled = (bits & 2) != 0;
        const bool doBreak = (bits & 4) != 0;
        A::enabled = enabled;
        // The counter keeps growing through the loop, so each round compares with its own starting
        // value.
        const auto before = Platform::Debug::BreakCount();
        A::Assert(condition, "LevelsPreset is not setted!", "[LevelManager]", nullptr, doBreak);
        // A break comes when the condition is true, not when it is false, and then only with both
        // other flags set, which is the case at 7 alone.
        EXPECT_EQ(Platform::Debug::BreakCount() - before, condition && enabled && doBreak ? 1u : 0u)
            << condition << enabled << doBreak;
    }
    A::enabled = true;
    A::Assert(true, "default break"); // aBreak defaults to true
    // One break from the loop and one from the call above.
    EXPECT_EQ(Platform::Debug::BreakCount(), 2u);
    EXPECT_TRUE(logs.empty());
}

} // namespace
