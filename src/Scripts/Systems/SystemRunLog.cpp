#include "Scripts/Systems/SystemRunLog.h"

#include "Platform/Core/StaticState.h"

namespace Zumbrat {

namespace {

struct RunLogState {
    bool enabled = false;
    std::vector<std::string_view> runs;
};

RunLogState& State() {
    static RunLogState state;
    static const bool registered = [] {
        Platform::RegisterStaticReset("Zumbrat::SystemRunLog", [] { SystemRunLog::Reset(); });
        return true;
    }();
    (void)registered;
    return state;
}

} // namespace

void SystemRunLog::SetEnabled(bool aEnabled) { State().enabled = aEnabled; }
bool SystemRunLog::Enabled() { return State().enabled; }

void SystemRunLog::Note(std::string_view aName) {
    RunLogState& state = State();
    if (state.enabled) state.runs.push_back(aName);
}

const std::vector<std::string_view>& SystemRunLog::Runs() { return State().runs; }
void SystemRunLog::Clear() { State().runs.clear(); }

void SystemRunLog::Reset() {
    RunLogState& state = State();
    state.enabled = false;
    state.runs.clear();
    state.runs.shrink_to_fit();
}

} // namespace Zumbrat
