/*
 * Fans events out to the registered adapters and holds them back until those are ready. Awake
 * registers and initialises the adapters and starts WaitForInitialization, which polls them, sets
 * the ready flag, replays the queue and raises EventReady. The event methods end in a TrackName
 * overload, which queues or sends depending on that flag; spending and user properties bypass the
 * queue. The flag, the queue and the adapter lists sit in StatsState, shared by static callers and
 * the component alike.
 */
#include "Libraries/FenwoldGames/Stats/StatsWrapper.h"

#include "Libraries/FenwoldGames/Stats/Adapters/FacebookAdapter.h"
#include "Libraries/FenwoldGames/Stats/Adapters/GameAnalyticsAdapter.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/Context.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Loading/Resources.h"
#include "Platform/Prefs/PlayerPrefs.h"

#include <exception>

namespace Zumbrat {

namespace {

constexpr const char* kSender = "[StatsWrapper]";

// The service's process-wide state: it outlives the component (adapters, queue and ready flag
// live for the whole run), and a destroyed component reads as none.
struct StatsState {
    Platform::WeakRef<StatsWrapper> current;
    bool isReady = false;
    std::vector<std::shared_ptr<IAdapter>> adapters; // owns every adapter
    std::vector<ITracker*> trackers;                 // views into adapters
    std::vector<ICurrencyTracker*> currencyTrackers;
    std::vector<IUserProperty*> userProperties;
    std::vector<StatsWrapper::PendingItem> pending;
    Platform::Ref<StatsSettings> settings;
};

StatsState& State() { return Platform::Context::Current().Get<StatsState>(); }

// The pairs line allocates, so it is built only when verbose lines are printed at all.
bool VerboseLinesShown() { return A::enabled && A::verbosity == Verbosity::Verbose; }

} // namespace

void StatsWrapper::Awake() {
    State().current = Platform::WeakRef<StatsWrapper>(Platform::RefTo(this));
    Register<FacebookAdapter>();
    Register<GameAnalyticsAdapter>();
    // The wait counts the adapters when it starts, so both must be registered by now. It also
    // makes its first check before InitializeAdapters has run, so newly made adapters are first
    // found ready on a later frame.
    StartRun(WaitForInitialization());
    InitializeAdapters();
}

void StatsWrapper::OnDestroy() {
    StatsState& state = State();
    // Another component may have taken the slot since, so only the component's own entry is
    // cleared.
    if (state.current.Lock().Get() == this) state.current = {};
}

void StatsWrapper::RegisterAdapter(std::shared_ptr<IAdapter> aAdapter) {
    StatsState& state = State();
    // Each cast yields null when the adapter lacks that interface: GameAnalyticsAdapter joins the
    // tracker and property lists, FacebookAdapter none of the three.
    if (auto* tracker = dynamic_cast<ITracker*>(aAdapter.get())) state.trackers.push_back(tracker);
    if (auto* currency = dynamic_cast<ICurrencyTracker*>(aAdapter.get())) state.currencyTrackers.push_back(currency);
    if (auto* property = dynamic_cast<IUserProperty*>(aAdapter.get())) state.userProperties.push_back(property);
    state.adapters.push_back(std::move(aAdapter));
}

void StatsWrapper::InitializeAdapters() {
    // By index: an adapter's Initialize may not add adapters, but it must not invalidate the walk.
    auto& adapters = State().adapters;
    for (std::size_t i = 0; i < adapters.size(); ++i) {
        const std::shared_ptr<IAdapter> adapter = adapters[i];
        adapter->Initialize();
    }
}

Platform::Run StatsWrapper::WaitForInitialization() {
    const std::size_t count = State().adapters.size();
    // Waiting one by one takes about as long as the slowest adapter, not the sum, since all are
    // started together. One that never reports ready keeps events queued for good.
    for (std::size_t i = 0; i < count; ++i) {
        while (!State().adapters[i]->IsReady()) co_await Platform::NextFrame{};
    }
    // The flag goes up first, because ApplyPending returns without it and TrackName would queue
    // again. EventReady comes last, so events tracked by its handlers follow the replayed ones.
    State().isReady = true;
    ApplyPending();
    EventReady.Invoke();
}

void StatsWrapper::TrackName(std::string_view aId) {
    StatsState& state = State();
    if (!state.isReady) {
        state.pending.push_back(PendingItem{std::string(aId), std::nullopt});
        return;
    }
    for (std::size_t i = 0; i < state.trackers.size(); ++i) state.trackers[i]->Track(aId);
    if (VerboseLinesShown()) A::Verbose("Sent <b>" + std::string(aId) + "</b>.", kSender);
}

void StatsWrapper::TrackName(std::string_view aId, std::string_view aName, std::string_view aValue) {
    StatsState& state = State();
    if (!state.isReady) {
        // Stored as a list of one, so the replay uses the list form: level 3 reaches
        // GameAnalyticsAdapter as LevelStart:level3 either way.
        state.pending.push_back(
            PendingItem{std::string(aId), std::vector<Property>{{std::string(aName), std::string(aValue)}}});
        return;
    }
    for (std::size_t i = 0; i < state.trackers.size(); ++i) state.trackers[i]->Track(aId, aName, aValue);
    if (VerboseLinesShown()) A::Verbose(Platform::Format("Sent <b>{0}</b> ({1}={2})", aId, aName, aValue), kSender);
}

void StatsWrapper::TrackName(std::string_view aId, std::span<const Property> aProperties) {
    StatsState& state = State();
    if (!state.isReady) {
        // A copy: the caller may change or drop its pairs before the replay.
        state.pending.push_back(
            PendingItem{std::string(aId), std::vector<Property>(aProperties.begin(), aProperties.end())});
        return;
    }
    for (std::size_t i = 0; i < state.trackers.size(); ++i) state.trackers[i]->Track(aId, aProperties);
    if (!VerboseLinesShown()) return;
    std::string line = "Sent <b>" + std::string(aId) + "</b> (";
    for (std::size_t i = 0; i < aProperties.size(); ++i) {
        if (i > 0) line += ',';
        line += aProperties[i].first + "=" + aProperties[i].second;
    }
    line += ')';
    A::Verbose(line, kSender);
}

void StatsWrapper::ApplyPending() {
    StatsState& state = State();
    if (!state.isReady || state.pending.empty()) return;
    // The queue is emptied before sending, so an event tracked during the replay cannot change the
    // list being walked.
    const std::vector<PendingItem> items = std::move(state.pending);
    state.pending.clear();
    for (const PendingItem& item : items) {
        // A present but empty list is not the id-only form: GameAnalyticsAdapter sends the first
        // with a trailing colon, the second without.
        if (item.properties) {
            TrackName(item.id, std::span<const Property>(*item.properties));
        } else {
            TrackName(item.id);
        }
    }
}

void StatsWrapper::GameStarted() {
    Track(TrackId::GameStarted);
    // A missing key reads as 0. The flag records that FirstLaunch was tracked, not that it was
    // sent: it is set even while events are still queued.
    if (Platform::PlayerPrefs::GetInt(FirstLaunchKey, 0) == 0) {
        Platform::PlayerPrefs::SetInt(FirstLaunchKey, 1);
        Track(TrackId::FirstLaunch);
    }
}

void StatsWrapper::LevelStarted() { Track(TrackId::LevelStart); }
void StatsWrapper::LevelStarted(int aLevel) { Track(TrackId::LevelStart, "level", aLevel); }
void StatsWrapper::LevelCompleted() { Track(TrackId::LevelComplete); }
// The argument type picks the parameter: LevelCompleted(5) sends a level, LevelCompleted(5.0f) a
// score. A double fits both equally and does not compile.
void StatsWrapper::LevelCompleted(int aLevel) { Track(TrackId::LevelComplete, "level", aLevel); }
void StatsWrapper::LevelCompleted(float aScore) { Track(TrackId::LevelComplete, "score", aScore); }
void StatsWrapper::LevelCompleted(int aLevel, float aScore) {
    // The list form takes text, so both values are formatted here; level comes before score, an
    // order the design id keeps.
    Track(TrackId::LevelComplete, {{"level", Platform::Format("{0}", aLevel)}, {"score", Platform::Format("{0}", aScore)}});
}
void StatsWrapper::LevelFailed() { Track(TrackId::LevelFailed); }
void StatsWrapper::LevelFailed(int aLevel) { Track(TrackId::LevelFailed, "level", aLevel); }
void StatsWrapper::LevelFailed(float aScore) { Track(TrackId::LevelFailed, "score", aScore); }
void StatsWrapper::LevelFailed(int aLevel, float aScore) {
    Track(TrackId::LevelFailed, {{"level", Platform::Format("{0}", aLevel)}, {"score", Platform::Format("{0}", aScore)}});
}

void StatsWrapper::Spent(std::string_view aItemName, int aCost, std::string_view aCurrency) {
    const auto trackers = State().currencyTrackers;
    for (ICurrencyTracker* tracker : trackers) tracker->Spent(aItemName, aCost, aCurrency);
    A::Verbose(Platform::Format("Spent: {0} ({1}) on <b>{2}</b>.", aCost, aCurrency, aItemName), kSender);
}

void StatsWrapper::SetUserProperty(std::string_view aKey, std::string_view aValue) {
    const auto properties = State().userProperties;
    for (IUserProperty* property : properties) property->SetUserProperty(aKey, aValue);
    A::Verbose("SetUserProperty: `" + std::string(aKey) + "`=`" + std::string(aValue) + "`", kSender);
}

IAdapter* StatsWrapper::GetAdapter(AdapterId aAdapterId) {
    // Registration order decides between equal ids. The pointer is borrowed: StatsState keeps the
    // ownership.
    for (const auto& adapter : State().adapters)
        if (adapter->Id() == aAdapterId) return adapter.get();
    return nullptr;
}

Platform::Ref<StatsSettings> StatsWrapper::Settings() {
    StatsState& state = State();
    // Only a successful load is kept; after a failure the next call tries again.
    if (!state.settings) {
        try {
            state.settings = Platform::Resources::Load<StatsSettings>(SettingsPath);
        } catch (const std::exception& error) {
            A::Error(Platform::Format("Error getting Settings: {0}", error.what()), kSender);
        }
    }
    A::Assert(!state.settings, "Can't load StatsSettings!", kSender);
    return state.settings;
}

bool StatsWrapper::IsReady() { return State().isReady; }

Platform::Ref<StatsWrapper> StatsWrapper::Current() { return State().current.Lock(); }

// A live view of the queue: later events lengthen it and the replay empties it.
const std::vector<StatsWrapper::PendingItem>& StatsWrapper::Pending() { return State().pending; }

} // namespace Zumbrat
