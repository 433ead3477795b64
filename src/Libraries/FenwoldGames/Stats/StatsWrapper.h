#pragma once
// The game's one entry point for analytics. Each event (an enum value whose name is the event
// name, with optional parameters) goes to every adapter that takes events. Until every adapter
// has reported ready, events wait in a queue and are replayed in the order they were tracked
// the moment the service becomes ready, before anything tracked later.
//
// The component registers the social adapter and then the analytics adapter when it is
// created, and waits for them one after the other, one check per frame (the first check inside
// the creation). Everything callers rely on is process-wide state in the current context:
// callers use the static members only, and calls made before the component exists queue.
#include "Libraries/FenwoldGames/Stats/Interfaces/IAdapter.h"
#include "Libraries/FenwoldGames/Stats/Interfaces/ICurrencyTracker.h"
#include "Libraries/FenwoldGames/Stats/Interfaces/ITracker.h"
#include "Libraries/FenwoldGames/Stats/Interfaces/IUserProperty.h"
#include "Libraries/FenwoldGames/Stats/StatsSettings.h"
#include "Libraries/FenwoldGames/Stats/TrackId.h"
#include "Libraries/FenwoldGames/Utils/NamedEnum.h"
#include "Platform/Core/Ref.h"
#include "Platform/Events/Event.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Run.h"
#include "Platform/Text/Format.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Zumbrat {

class StatsWrapper : public Platform::Behaviour {
public:
    using Property = TrackProperty;

    struct PendingItem {
        std::string id;                                  // the event name
        std::optional<std::vector<Property>> properties; // none: the id-only form
        friend bool operator==(const PendingItem&, const PendingItem&) = default;
    };

    static constexpr const char* Version = "2.1";
    static constexpr const char* SettingsPath = "Zumbrat/StatsSettings";
    // The key of the first-run flag in the preferences store: 0 until the first GameStarted.
    static constexpr const char* FirstLaunchKey = "first_launch";

    // Raised once, when the service becomes ready.
    Platform::Event<> EventReady;

    void Awake() override;
    void OnDestroy() override;

    template <NamedEnum T>
    static void Track(T aId) {
        TrackName(NameOf(aId));
    }
    // The value's text (in the current culture; booleans "True"/"False") is taken now.
    template <NamedEnum T>
    static void Track(T aId, std::string_view aName, const Platform::FormatArg& aValue) {
        TrackName(NameOf(aId), aName, Platform::Format("{0}", aValue));
    }
    // The pairs are copied when they are queued.
    template <NamedEnum T>
    static void Track(T aId, const std::vector<Property>& aProperties) {
        TrackName(NameOf(aId), aProperties);
    }

    // GameStarted, then FirstLaunch when the first-run flag is still 0 (the flag is set to 1,
    // without a flush).
    static void GameStarted();

    static void LevelStarted();
    static void LevelStarted(int aLevel);
    static void LevelCompleted();
    static void LevelCompleted(int aLevel);
    static void LevelCompleted(float aScore);
    static void LevelCompleted(int aLevel, float aScore);
    static void LevelFailed();
    static void LevelFailed(int aLevel);
    static void LevelFailed(float aScore);
    static void LevelFailed(int aLevel, float aScore);

    // Not queued: adapters that are not ready yet miss these.
    static void Spent(std::string_view aItemName, int aCost, std::string_view aCurrency);
    static void SetUserProperty(std::string_view aKey, std::string_view aValue);

    // The first registered adapter with that id; null when none.
    static IAdapter* GetAdapter(AdapterId aAdapterId);
    // The settings asset, loaded on first use; none (with an error and the logger's assertion)
    // when missing.
    static Platform::Ref<StatsSettings> Settings();

    static bool IsReady();
    // The live component; none once it is destroyed.
    static Platform::Ref<StatsWrapper> Current();
    // Events waiting for the service to become ready, in tracking order.
    static const std::vector<PendingItem>& Pending();

    // Registers an adapter type (built through its default constructor) in the lists it
    // belongs to.
    template <class T>
    static void Register() {
        static_assert(std::is_base_of_v<IAdapter, T>, "an analytics adapter implements IAdapter");
        RegisterAdapter(std::make_shared<T>());
    }

private:
    static void TrackName(std::string_view aId);
    static void TrackName(std::string_view aId, std::string_view aName, std::string_view aValue);
    static void TrackName(std::string_view aId, std::span<const Property> aProperties);
    static void RegisterAdapter(std::shared_ptr<IAdapter> aAdapter);
    static void ApplyPending();
    static void InitializeAdapters();
    Platform::Run WaitForInitialization();
};

} // namespace Zumbrat
