#include "Libraries/FenwoldGames/Stats/StatsWrapper.h"

#include "Platform/Core/Context.h"
#include "Platform/Prefs/PlayerPrefs.h"

namespace Zumbrat {

namespace {

struct StatsState {
    StatsWrapper* current = nullptr; // the live component; it clears itself when destroyed
    bool isReady = false;
    std::vector<StatsWrapper::PendingItem> pending;
};

StatsState& State() { return Platform::Context::Current().Get<StatsState>(); }

} // namespace

void StatsWrapper::Awake() { State().current = this; }

void StatsWrapper::OnDestroy() {
    if (State().current == this) State().current = nullptr;
}

void StatsWrapper::Track(TrackId aId) { Track(aId, std::vector<Property>{}); }

void StatsWrapper::Track(TrackId aId, std::vector<Property> aProperties) {
    // Not ready until every adapter has reported ready; there are none to report yet.
    State().pending.push_back(PendingItem{aId, std::move(aProperties)});
}

void StatsWrapper::GameStarted() {
    Track(TrackId::GameStarted);
    if (Platform::PlayerPrefs::GetInt(FirstLaunchKey, 0) == 0) {
        Platform::PlayerPrefs::SetInt(FirstLaunchKey, 1);
        Track(TrackId::FirstLaunch);
    }
}

bool StatsWrapper::IsReady() { return State().isReady; }

const std::vector<StatsWrapper::PendingItem>& StatsWrapper::Pending() { return State().pending; }

} // namespace Zumbrat
