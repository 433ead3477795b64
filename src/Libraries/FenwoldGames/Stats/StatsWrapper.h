#pragma once
// The game's one entry point for analytics. Events wait in a queue, in the order they were
// tracked, until the analytics adapters are ready; no adapter exists yet, so every event stays
// queued (readable through Pending for inspection). Callers use the static members only; calls
// made before the component exists queue as well.
#include "Libraries/FenwoldGames/Stats/TrackId.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Text/Format.h"

#include <string>
#include <utility>
#include <vector>

namespace Zumbrat {

class StatsWrapper : public Platform::Behaviour {
public:
    using Property = std::pair<std::string, std::string>;

    struct PendingItem {
        TrackId id = TrackId::FirstLaunch;
        std::vector<Property> properties; // empty: the id-only form
        friend bool operator==(const PendingItem&, const PendingItem&) = default;
    };

    // The key of the first-run flag in the preferences store: 0 until the first GameStarted.
    static constexpr const char* FirstLaunchKey = "first_launch";

    void Awake() override;
    void OnDestroy() override;

    static void Track(TrackId aId);
    // The value's text is taken now.
    template <class V>
    static void Track(TrackId aId, const std::string& aName, const V& aValue) {
        Track(aId, std::vector<Property>{{aName, Platform::Format("{0}", aValue)}});
    }
    static void Track(TrackId aId, std::vector<Property> aProperties);
    // GameStarted, then FirstLaunch when the first-run flag is still 0 (the flag is set to 1,
    // without a flush).
    static void GameStarted();

    static bool IsReady();
    static const std::vector<PendingItem>& Pending();

};

} // namespace Zumbrat
