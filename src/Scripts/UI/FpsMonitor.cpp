#include "Scripts/UI/FpsMonitor.h"

#include "Platform/Core/Context.h"

namespace Zumbrat {

namespace {

struct FpsMonitorState {
    Platform::Event<float> criticalFpsReached;
    int hardCalcsCount = 0;
};

FpsMonitorState& State() { return Platform::Context::Current().Get<FpsMonitorState>(); }

} // namespace

Platform::Event<float>& FpsMonitor::EventCriticalFpsReached() { return State().criticalFpsReached; }

void FpsMonitor::Execute() {}

void FpsMonitor::BeginHardCalculations() { ++State().hardCalcsCount; }

void FpsMonitor::EndHardCalculations() {
    FpsMonitorState& state = State();
    if (state.hardCalcsCount > 0) --state.hardCalcsCount;
}

int FpsMonitor::HardCalculationsCount() { return State().hardCalcsCount; }

std::string FpsMonitor::Version() { return {}; }

void FpsMonitor::SetVersion(const std::string& aVersion) { (void)aVersion; }

} // namespace Zumbrat
