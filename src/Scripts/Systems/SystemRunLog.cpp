/*
 * Stores the flag and the run list in the current Platform::Context, which every method reaches
 * through State(), so another context has its own log.
 */
#include "Scripts/Systems/SystemRunLog.h"

#include "Platform/Core/Context.h"

namespace Zumbrat {

namespace {

struct RunLogState {
    bool enabled = false;
    std::vector<std::string_view> runs;
};

RunLogState& State() { return Platform::Context::Current().Get<RunLogState>(); }

} // namespace

void SystemRunLog::SetEnabled(bool aEnabled) { State().enabled = aEnabled; }
bool SystemRunLog::Enabled() { return State().enabled; }

void SystemRunLog::Note(std::string_view aName) {
    RunLogState& state = State();
    if (state.enabled) state.runs.push_back(aName);
}

const std::vector<std::string_view>& SystemRunLog::Runs() { return State().runs; }
// Leaves the flag as it is; switching the log off likewise keeps the entries.
void SystemRunLog::Clear() { State().runs.clear(); }

} // namespace Zumbrat
