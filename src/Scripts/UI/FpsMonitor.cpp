/*
 * Tracks the frame rate, the uptime and a list of watched texts, and writes them to a view when
 * there is one. The static methods share one FpsMonitorState held by the current context. Execute
 * feeds the frame's delta to the counter, so it should run once a frame. It then works on two
 * intervals: one refreshes the displayed values, the other gathers samples whose average is
 * compared with the critical rate.
 */
#include "Scripts/UI/FpsMonitor.h"

#include "Libraries/Hivekit/Utils/KivFpsCounter.h"
#include "Platform/Core/Context.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Time.h"
#include "Scripts/Helpers/ObjectFactory.h"
#include "Scripts/UI/Views/FpsMonitorView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace Zumbrat {

namespace {

struct FpsMonitorState {
    Platform::Event<float> criticalFpsReached;
    Platform::Ref<FpsMonitorView> view;
    bool hasView = false;
    // The texts of 0..kMaxFps, made when a view is created (nothing reads them without one).
    std::vector<std::string> numbers;
    Hivekit::Utils::KivFpsCounter counter;
    // Real time at the last ResetTime; the uptime is counted from here.
    float timeOffset = 0.0f;
    float lastUpdate = 0.0f;
    int currentFps = 60;
    float lastUpdateAverage = 0.0f;
    float updateAverageInterval = 5.0f;
    // Seconds between samples. The setter derives it from updateAverageInterval, so the two
    // defaults have to be changed together.
    float averageStep = 0.1f;
    int hardCalcsCount = 0;
    // Runs parallel to watchKeys: the same index in both makes one entry, so additions and
    // removals must touch both.
    std::vector<std::string> watchList;
    std::vector<std::string> watchKeys;
    // Scratch buffer shared by UpdateTime and UpdateVisual. Watch copies the uptime out of it
    // before UpdateVisual clears it.
    std::string text;
    std::array<float, FpsMonitor::kSampleCount> fpsStamps{};
    int fpsStampIndex = 0;
    float updateInterval = 0.2f;
    float criticalFps = 25.0f;
    int hour = 0;
    int min = 0;
    int sec = 0;
    float averageFps = 0.0f;
};

FpsMonitorState& State() { return Platform::Context::Current().Get<FpsMonitorState>(); }

float GameTime() { return static_cast<float>(Platform::Time::time()); }

bool ViewAlive(const FpsMonitorState& aState) { return aState.hasView && aState.view; }

// The cached text of a number; the uptime hours may pass the cache after some weeks.
const std::string& NumberText(FpsMonitorState& aState, int aValue) {
    // The cache must not be empty here, or the upper bound would be -1. Callers check ViewAlive
    // first, and CreateView fills the cache whenever it obtains a view.
    const int index = std::clamp(aValue, 0, static_cast<int>(aState.numbers.size()) - 1);
    return aState.numbers[static_cast<std::size_t>(index)];
}

void UpdateFps(FpsMonitorState& aState) { aState.currentFps = FpsMonitor::ToWholeFps(aState.counter.Fps()); }

void UpdateTime(FpsMonitorState& aState) {
    const float t = static_cast<float>(Platform::Time::realtimeSinceStartup()) - aState.timeOffset;
    // For t = 3725.4 the hour is 1, the minute is 62 - 60 = 2 and the second is floor(3725.4 -
    // 3720) = 5.
    aState.hour = static_cast<int>(std::floor(t / 3600.0f));
    aState.min = static_cast<int>(std::floor(t / 60.0f)) - 60 * aState.hour;
    aState.sec = static_cast<int>(std::floor(t - 60.0f * static_cast<float>(60 * aState.hour + aState.min)));
    // The numbers are stored before this check, so Hour, Min and Sec work without a view.
    if (!ViewAlive(aState)) return;

    std::string& text = aState.text;
    text.clear();
    if (aState.hour >= 1) text.append(NumberText(aState, aState.hour)).append("h ");
    // Minutes stay in the text once there are hours, even at zero: 3605 seconds reads "1h 0m 5s",
    // while 65 reads "1m 5s".
    if (aState.hour >= 1 || aState.min >= 1) text.append(NumberText(aState, aState.min)).append("m ");
    text.append(NumberText(aState, aState.sec)).append("s");
    // The uptime is stored as a watched entry, so UpdateVisual has to follow UpdateTime to show
    // the fresh value.
    FpsMonitor::Watch("", text);
}

void UpdateVisual(FpsMonitorState& aState) {
    if (!ViewAlive(aState)) return;
    FpsMonitorView& view = *aState.view;
    view.Fps = NumberText(aState, aState.currentFps);
    std::string& values = aState.text;
    values.clear();
    for (std::size_t i = 0; i < aState.watchKeys.size(); ++i) {
        if (i > 0) values.append("\n\r");
        values.append(aState.watchKeys[i]).append(aState.watchList[i]);
    }
    view.Values = values;
    view.SetFPS(view.Fps);
}

} // namespace

Platform::Event<float>& FpsMonitor::EventCriticalFpsReached() { return State().criticalFpsReached; }

int FpsMonitor::ToWholeFps(float aRate) {
    // NaN would pass through the clamp, and converting it to an integer is undefined.
    if (std::isnan(aRate)) return 0;
    const float clamped = std::clamp(aRate, 0.0f, static_cast<float>(kMaxFps));
    // Under the default rounding mode halves go to the even number: 58.5 becomes 58 and 59.5
    // becomes 60.
    return static_cast<int>(std::nearbyint(clamped));
}

void FpsMonitor::Execute() {
    FpsMonitorState& state = State();
    state.counter.Update(Platform::Time::unscaledDeltaTime());
    const float now = GameTime();

    if (now - state.lastUpdate >= state.updateInterval) {
        UpdateFps(state);
        UpdateTime(state);
        UpdateVisual(state);
        state.lastUpdate = now;
    }

    // Hard calculations pause the sampling but not the display above. A partly filled set of
    // samples is kept and continues afterwards.
    if (state.hardCalcsCount != 0) return;
    if (now - state.lastUpdateAverage < state.averageStep) return;

    UpdateFps(state);
    state.lastUpdateAverage = now;
    // Stores the unrounded rate, so the average does not gather rounding errors.
    state.fpsStamps[static_cast<std::size_t>(state.fpsStampIndex)] = state.counter.Fps();
    ++state.fpsStampIndex;
    // The average waits for a full set of samples; the sets do not overlap, because the index then
    // restarts at 0.
    if (state.fpsStampIndex < kSampleCount) return;

    state.fpsStampIndex = 0;
    float sum = 0.0f;
    for (const float stamp : state.fpsStamps) sum += stamp;
    state.averageFps = sum / static_cast<float>(kSampleCount);
    // An average equal to the limit counts as critical. The event is raised again for each full
    // set that stays at or below it, not just on the first drop.
    if (state.averageFps <= state.criticalFps) state.criticalFpsReached(state.averageFps);
}

// Calls nest: after two Begins, sampling resumes on the second End.
void FpsMonitor::BeginHardCalculations() { ++State().hardCalcsCount; }

void FpsMonitor::EndHardCalculations() {
    FpsMonitorState& state = State();
    // An End without a Begin is ignored, which keeps the count from going negative and blocking
    // the sampling.
    if (state.hardCalcsCount > 0) --state.hardCalcsCount;
}

int FpsMonitor::HardCalculationsCount() { return State().hardCalcsCount; }

void FpsMonitor::Watch(std::string_view aKey, std::string_view aValue) {
    FpsMonitorState& state = State();
    const auto found = std::find(state.watchKeys.begin(), state.watchKeys.end(), aKey);
    if (found != state.watchKeys.end()) {
        // Replacing the value in place keeps the entry's position on the display; new keys go to
        // the end.
        state.watchList[static_cast<std::size_t>(found - state.watchKeys.begin())].assign(aValue);
        return;
    }
    state.watchKeys.emplace_back(aKey);
    state.watchList.emplace_back(aValue);
}

void FpsMonitor::Unwatch(std::string_view aKey) {
    FpsMonitorState& state = State();
    const auto found = std::find(state.watchKeys.begin(), state.watchKeys.end(), aKey);
    if (found == state.watchKeys.end()) return;
    // Taken before the erase, which invalidates the iterator, so that the matching value can be
    // removed too.
    const auto index = found - state.watchKeys.begin();
    state.watchKeys.erase(found);
    state.watchList.erase(state.watchList.begin() + index);
}

int FpsMonitor::WatchCount() { return static_cast<int>(State().watchKeys.size()); }

std::string FpsMonitor::WatchValue(std::string_view aKey) {
    const FpsMonitorState& state = State();
    const auto found = std::find(state.watchKeys.begin(), state.watchKeys.end(), aKey);
    // An unknown key gives the same empty text as a key watched with an empty value.
    if (found == state.watchKeys.end()) return {};
    return state.watchList[static_cast<std::size_t>(found - state.watchKeys.begin())];
}

std::string FpsMonitor::Version() {
    const FpsMonitorState& state = State();
    return ViewAlive(state) ? state.view->Version : std::string();
}

void FpsMonitor::SetVersion(const std::string& aVersion) {
    FpsMonitorState& state = State();
    // The version is kept in the view itself, so a value set before CreateView has made one is
    // lost.
    if (ViewAlive(state)) state.view->Version = aVersion;
}

bool FpsMonitor::IsVisible() {
    const FpsMonitorState& state = State();
    return ViewAlive(state) && state.view->IsVisible;
}

void FpsMonitor::SetVisible(bool aVisible) {
    FpsMonitorState& state = State();
    if (ViewAlive(state)) state.view->IsVisible = aVisible;
}

float FpsMonitor::UpdateAverageFpsInterval() { return State().updateAverageInterval; }

void FpsMonitor::SetUpdateAverageFpsInterval(float aSeconds) {
    FpsMonitorState& state = State();
    state.updateAverageInterval = aSeconds;
    state.lastUpdateAverage = GameTime();
    // Restarts the set of samples. Old stamps need no clearing, as they are overwritten before the
    // next average is taken; AverageFps keeps its previous value until then.
    state.fpsStampIndex = 0;
    state.averageStep = aSeconds / static_cast<float>(kSampleCount);
}

float FpsMonitor::UpdateInterval() { return State().updateInterval; }
void FpsMonitor::SetUpdateInterval(float aSeconds) { State().updateInterval = aSeconds; }
float FpsMonitor::CriticalFps() { return State().criticalFps; }
void FpsMonitor::SetCriticalFps(float aFps) { State().criticalFps = aFps; }

// Hour, Min and Sec keep their old values until the next display refresh.
void FpsMonitor::ResetTime() { State().timeOffset = static_cast<float>(Platform::Time::realtimeSinceStartup()); }

void FpsMonitor::CreateView(Platform::Transform* aRoot) {
    FpsMonitorState& state = State();
    state.view = ObjectFactory::Create<FpsMonitorView>("UI/FpsMonitor/FpsMonitor", aRoot);
    state.hasView = !state.view.IsEmpty();
    if (state.hasView && state.numbers.empty()) {
        // One extra place because kMaxFps itself has a text. The cache is built once and reused by
        // later views.
        state.numbers.reserve(kMaxFps + 1);
        for (int i = 0; i <= kMaxFps; ++i) state.numbers.push_back(std::to_string(i));
    }
}

int FpsMonitor::CurrentFps() { return State().currentFps; }
float FpsMonitor::AverageFps() { return State().averageFps; }
// Samples gathered so far in the current set; it returns to 0 when the set is full or the
// averaging interval is changed.
int FpsMonitor::SampleIndex() { return State().fpsStampIndex; }
int FpsMonitor::Hour() { return State().hour; }
int FpsMonitor::Min() { return State().min; }
int FpsMonitor::Sec() { return State().sec; }

} // namespace Zumbrat
