#pragma once
// Typed access to values the analytics service can change remotely. Each value is an item of
// the scene component, keyed by the name of an enum value (the game's is ConfigId), with a
// default. A plain value (Config) is the service's remote value once the service has its remote
// configuration, else a local debug override, else the item's default. An A/B test (ABTest)
// selects one of its variants by key: the default key, replaced by the remote value when
// there is one, replaced in turn by a debug override. The component relays the service's
// "remote configuration updated" notification as EventConfigUpdate.
//
// Callers use the static members; the component registers itself when created and reads as
// none once destroyed. Main thread only.
#include "Libraries/FenwoldGames/Ab/Decision.h"
#include "Libraries/FenwoldGames/Sdk/IAnalyticsSdk.h"
#include "Libraries/FenwoldGames/Utils/NamedEnum.h"
#include "Platform/Core/Ref.h"
#include "Platform/Events/Callback.h"
#include "Platform/Events/Event.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/EnumNames.h"
#include "Platform/Serialization/Field.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace Zumbrat {

class RemoteConfig : public Platform::Behaviour {
public:
    enum class Kind { ABTest = 0, Config = 1 };

    struct DecisionItem {
        std::string key;
        Platform::Ref<Decision> decision;

        static constexpr auto kFields = std::tuple{
            Platform::Field{"key", &DecisionItem::key},
            Platform::Field{"decision", &DecisionItem::decision},
        };
    };

    struct ConfigItem {
        Kind kind = Kind::ABTest;
        std::string name;
        std::string defaultValue;
        std::string comment;
        bool isEditComment = false;
        bool isOpened = false;
        std::vector<DecisionItem> decisions;

        static constexpr auto kFields = std::tuple{
            Platform::Field{"kind", &ConfigItem::kind},
            Platform::Field{"name", &ConfigItem::name},
            Platform::Field{"defaultValue", &ConfigItem::defaultValue},
            Platform::Field{"comment", &ConfigItem::comment},
            Platform::Field{"isEditComment", &ConfigItem::isEditComment},
            Platform::Field{"isOpened", &ConfigItem::isOpened},
            Platform::Field{"decisions", &ConfigItem::decisions},
        };
    };

    using RemoteConfigDelegate = std::function<void()>;

    std::vector<ConfigItem> configs;
    Platform::Event<> EventConfigUpdate;

    static constexpr auto kFields = std::tuple{Platform::Field{"configs", &RemoteConfig::configs}};

    void Awake() override;
    void OnDestroy() override;

    // The registered instance; none (with the logger's assertion) when there is none.
    static RemoteConfig* Current();
    static bool IsInitialized();
    // A one-shot callback run after the next update's event, replacing an earlier one.
    static void OnConfigUpdate(RemoteConfigDelegate aCallback);

    // A copy of the first item named after aId; an empty item (with a logged error) when none is.
    template <NamedEnum T>
    static ConfigItem GetConfigItem(T aId) {
        return FindItem(NameOf(aId)).value_or(ConfigItem{});
    }
    // The value; no text at all when the item is missing and nothing else gives one.
    template <NamedEnum T>
    static std::optional<std::string> GetConfig(T aId) {
        return ConfigValue(NameOf(aId));
    }
    // The value split at every aSeparator (empty pieces count) into aResult when it has exactly
    // as many pieces as aResult has slots; otherwise aResult stays as it is and a warning says
    // so. Without any value aResult stays as it is, without a warning.
    template <NamedEnum T>
    static void GetConfig(T aId, char aSeparator, std::span<std::string> aResult) {
        SplitConfig(NameOf(aId), aSeparator, aResult);
    }
    // The value as a decimal integer (surrounding blanks and a sign allowed); -1 when it does not read.
    template <NamedEnum T>
    static int GetConfigAsInt(T aId) {
        return ConfigValueAsInt(NameOf(aId));
    }
    // As the text split form; each piece that reads as an integer replaces its slot, the
    // others keep theirs.
    template <NamedEnum T>
    static void GetConfigAsInt(T aId, char aSeparator, std::span<int> aResult) {
        SplitConfigAsInt(NameOf(aId), aSeparator, aResult);
    }
    // The selected variant of an A/B test; none when nothing matches.
    template <NamedEnum T>
    static Platform::Ref<Decision> GetDecision(T aId) {
        return SelectDecision(NameOf(aId));
    }
    // The selected key of an item, without checks or log lines.
    template <NamedEnum T>
    static std::optional<std::string> GetKey(T aId) {
        return SelectedKey(NameOf(aId), nullptr);
    }
    // The keys of an item's variants, in order; none when no instance is registered.
    template <NamedEnum T>
    static std::optional<std::vector<std::string>> GetKeys(T aId) {
        return VariantKeys(NameOf(aId));
    }
    template <NamedEnum T>
    static void SetDebugKey(T aId, const std::string& aValue) {
        SetDebugKeyNamed(NameOf(aId), aValue);
    }

    // Decimal integer with optional surrounding blanks and sign; false when it does not read
    // (overflow included).
    static bool TryParseInt(std::string_view aText, int& aOut);

    // The debug overrides last for the run; tests start from none.
    static void ClearDebugKeys();

private:
    void RemoteConfigUpdatedHandler();

    static std::optional<ConfigItem> FindItem(std::string_view aName);
    static std::optional<std::string> ConfigValue(std::string_view aName);
    static int ConfigValueAsInt(std::string_view aName);
    static void SplitConfig(std::string_view aName, char aSeparator, std::span<std::string> aResult);
    static void SplitConfigAsInt(std::string_view aName, char aSeparator, std::span<int> aResult);
    static Platform::Ref<Decision> SelectDecision(std::string_view aName);
    // aByDebugKey (when given) tells whether an override gave the key.
    static std::optional<std::string> SelectedKey(std::string_view aName, bool* aByDebugKey);
    static std::optional<std::vector<std::string>> VariantKeys(std::string_view aName);
    static void SetDebugKeyNamed(std::string_view aName, const std::string& aValue);

    Platform::Callback<> _configUpdateCallback;
    // The SDK subscribed to, kept so the subscription is ended on the same one.
    std::shared_ptr<IAnalyticsSdk> _sdk;
};

std::string_view KindName(RemoteConfig::Kind aKind);

} // namespace Zumbrat

template <>
struct Platform::EnumNames<Zumbrat::RemoteConfig::Kind> {
    static constexpr std::array<std::pair<Zumbrat::RemoteConfig::Kind, std::string_view>, 2> values{{
        {Zumbrat::RemoteConfig::Kind::ABTest, "ABTest"},
        {Zumbrat::RemoteConfig::Kind::Config, "Config"},
    }};
};
