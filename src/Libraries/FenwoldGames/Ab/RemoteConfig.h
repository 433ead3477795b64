#pragma once
// Typed access to values the analytics service can change remotely. Each value is an item of
// the scene component, keyed by the name of a ConfigId value, with a default. The service's
// remote values are not connected yet, so a value is a local debug override when one is set,
// else the item's default, and the update event is raised only by whoever raises it by hand.
// Callers use the static members; the component registers itself when created.
#include "Platform/Events/Event.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/EnumNames.h"
#include "Platform/Serialization/Field.h"
#include "Scripts/RemoteConfig/ConfigId.h"

#include <array>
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

    struct ConfigItem {
        Kind kind = Kind::ABTest;
        std::string name;
        std::string defaultValue;
        std::string comment;
        bool isEditComment = false;
        bool isOpened = false;

        static constexpr auto kFields = std::tuple{
            Platform::Field{"kind", &ConfigItem::kind},
            Platform::Field{"name", &ConfigItem::name},
            Platform::Field{"defaultValue", &ConfigItem::defaultValue},
            Platform::Field{"comment", &ConfigItem::comment},
            Platform::Field{"isEditComment", &ConfigItem::isEditComment},
            Platform::Field{"isOpened", &ConfigItem::isOpened},
        };
    };

    std::vector<ConfigItem> configs;
    Platform::Event<> EventConfigUpdate;

    static constexpr auto kFields = std::tuple{Platform::Field{"configs", &RemoteConfig::configs}};

    void Awake() override;
    void OnDestroy() override;

    // The registered instance; none (with the logger's assertion) before one is created.
    static RemoteConfig* Current();
    static bool IsInitialized();

    // The first item named after aId, or an empty item with a logged error.
    static ConfigItem GetConfigItem(ConfigId aId);
    static std::string GetConfig(ConfigId aId);
    // The value as a decimal integer (white space and a sign allowed); -1 when it does not read.
    static int GetConfigAsInt(ConfigId aId);
    // The value split at every aSeparator (empty pieces count). With as many pieces as aResult
    // has slots, each piece that reads as an integer replaces its slot; otherwise aResult is
    // left as it is and a warning is logged.
    static void GetConfigAsInt(ConfigId aId, char aSeparator, std::span<int> aResult);
    static void SetDebugKey(ConfigId aId, const std::string& aValue);

    // Decimal integer with optional surrounding white space and sign; false when it does not read.
    static bool TryParseInt(std::string_view aText, int& aOut);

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
