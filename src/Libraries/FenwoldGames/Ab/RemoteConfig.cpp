/*
 * Turns a named item into text, an integer, split values or a Decision by layering its default,
 * the service's remote value and a local debug override. The current component and the overrides
 * sit in state held by the Platform context, so overrides outlive any one component. Plain values
 * all pass through ConfigValue, where the override counts only until the remote configuration is
 * ready; the A/B paths, SelectDecision and SelectedKey, let it beat the remote value.
 */
#include "Libraries/FenwoldGames/Ab/RemoteConfig.h"

#include "Libraries/FenwoldGames/Sdk/ServiceSdks.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/Context.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/NumberParse.h"

#include <map>

namespace Zumbrat {

namespace {

constexpr const char* kSender = "[RemoteConfig]";

struct RemoteConfigState {
    Platform::WeakRef<RemoteConfig> current; // reads as none once the component is destroyed
    // The transparent comparator lets DebugKey search with a string_view without building a
    // string.
    std::map<std::string, std::string, std::less<>> debugKeys;
};

RemoteConfigState& State() { return Platform::Context::Current().Get<RemoteConfigState>(); }

std::optional<std::string> DebugKey(std::string_view aName) {
    const auto& debugKeys = State().debugKeys;
    if (const auto found = debugKeys.find(aName); found != debugKeys.end()) return found->second;
    return std::nullopt;
}

// Pieces between separators, empty ones included ("1/" gives "1" and "").
std::vector<std::string_view> Split(std::string_view aText, char aSeparator) {
    // The pieces are views into the caller's text, so that text must outlive them; the callers
    // below keep it in a local.
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t at = aText.find(aSeparator);
        // Without a separator, at is npos and substr takes the whole rest, so the last piece is
        // stored before the loop ends. "a,b" gives "a", then "b"; an empty text gives one empty
        // piece.
        pieces.push_back(aText.substr(0, at));
        if (at == std::string_view::npos) break;
        aText.remove_prefix(at + 1);
    }
    return pieces;
}

} // namespace

std::string_view KindName(RemoteConfig::Kind aKind) { return aKind == RemoteConfig::Kind::Config ? "Config" : "ABTest"; }

void RemoteConfig::Awake() {
    // With several components, the one that woke last is the current one.
    State().current = Platform::WeakRef<RemoteConfig>(Platform::RefTo(this));
    A::Verbose("Initialized.", kSender);
    _sdk = ServiceSdks::AnalyticsShared();
    _sdk->OnRemoteConfigsUpdated().Add(this, &RemoteConfig::RemoteConfigUpdatedHandler);
}

void RemoteConfig::OnDestroy() {
    if (_sdk) _sdk->OnRemoteConfigsUpdated().Remove(this, &RemoteConfig::RemoteConfigUpdatedHandler);
    _sdk.reset();
    RemoteConfigState& state = State();
    // Cleared only when it still names this component, so destroying an older one does not
    // unregister a newer one.
    if (state.current.Lock().Get() == this) state.current = {};
}

void RemoteConfig::RemoteConfigUpdatedHandler() {
    A::Verbose("Got configuration from GA.", kSender);
    A::Verbose("JSON: " + (_sdk ? _sdk->GetRemoteConfigsContentAsString() : std::string()), kSender);
    EventConfigUpdate.Invoke();
    _configUpdateCallback.Invoke();
}

RemoteConfig* RemoteConfig::Current() {
    const Platform::Ref<RemoteConfig> current = State().current.Lock();
    RemoteConfig* alive = current ? current.Get() : nullptr;
    // The condition passed is the failing case, a null instance, not the one that must hold.
    A::Assert(alive == nullptr, "Not initialized yet!", kSender);
    return alive;
}

// Goes through Current, so asking while nothing is registered also raises its assertion.
bool RemoteConfig::IsInitialized() { return Current() != nullptr; }

void RemoteConfig::OnConfigUpdate(RemoteConfigDelegate aCallback) {
    // Without a registered instance the callback is dropped, not kept for a later one.
    if (RemoteConfig* current = Current()) current->_configUpdateCallback.Set(std::move(aCallback));
}

void RemoteConfig::ClearDebugKeys() { State().debugKeys.clear(); }

std::optional<RemoteConfig::ConfigItem> RemoteConfig::FindItem(std::string_view aName) {
    RemoteConfig* current = Current();
    if (!current) return std::nullopt;
    for (const ConfigItem& item : current->configs) {
        // Names may repeat in the list; the first match is used. The copy stays valid if configs
        // changes later.
        if (item.name == aName) return item;
    }
    A::Error(Platform::Format("Can't find `{0}` test! ({1})", aName, -1), kSender);
    return std::nullopt;
}

std::optional<std::string> RemoteConfig::ConfigValue(std::string_view aName) {
    const std::optional<ConfigItem> found = FindItem(aName);
    // A missing item turns into a default one, whose kind is ABTest, so the warning below follows
    // FindItem's error. The warning does not stop the lookup: an item of the wrong kind still
    // yields its value.
    const ConfigItem item = found.value_or(ConfigItem{});
    if (item.kind != Kind::Config) {
        A::Warning(Platform::Format("Requesting `{0}` as config value but it's a `{1}` value.", aName, KindName(item.kind)),
                   kSender);
    }
    // A missing item has no default at all, not an empty one.
    const std::optional<std::string> defaultValue = found ? std::optional<std::string>(item.defaultValue) : std::nullopt;
    const IAnalyticsSdk& sdk = ServiceSdks::Analytics();
    // Once the service is ready the debug override is not consulted. With default "3", override
    // "5" and remote "7", the result is "5" before that and "7" after.
    if (sdk.IsRemoteConfigsReady()) return sdk.GetRemoteConfigsValueAsString(aName, defaultValue);
    if (std::optional<std::string> debug = DebugKey(aName)) return debug;
    return defaultValue;
}

int RemoteConfig::ConfigValueAsInt(std::string_view aName) {
    const std::optional<std::string> value = ConfigValue(aName);
    int parsed = 0;
    // -1 stands for a missing or unreadable value, and a stored "-1" gives the same result, so
    // callers can't tell them apart.
    return value && TryParseInt(*value, parsed) ? parsed : -1;
}

void RemoteConfig::SplitConfig(std::string_view aName, char aSeparator, std::span<std::string> aResult) {
    const std::optional<std::string> value = ConfigValue(aName);
    if (!value) return;
    const std::vector<std::string_view> pieces = Split(*value, aSeparator);
    // Compared before the first write, so the result is filled completely or not at all: "a,b" for
    // three slots changes none of them.
    if (pieces.size() != aResult.size()) {
        A::Warning("Length of config values is not equals to server version! (value=" + ConfigValue(aName).value_or("") +
                       ")",
                   kSender);
        return;
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) aResult[i] = std::string(pieces[i]);
}

void RemoteConfig::SplitConfigAsInt(std::string_view aName, char aSeparator, std::span<int> aResult) {
    const std::optional<std::string> value = ConfigValue(aName);
    if (!value) return;
    const std::vector<std::string_view> pieces = Split(*value, aSeparator);
    if (pieces.size() != aResult.size()) {
        A::Warning("Length of config values is not equals to server version! (value=" + ConfigValue(aName).value_or("") +
                       ")",
                   kSender);
        return;
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        int parsed = 0;
        // Unlike the count check, a bad piece spoils only its own slot: "4,x,6" over {1, 2, 3}
        // gives {4, 2, 6}.
        if (TryParseInt(pieces[i], parsed)) aResult[i] = parsed;
    }
}

std::optional<std::string> RemoteConfig::SelectedKey(std::string_view aName, bool* aByDebugKey) {
    const std::optional<ConfigItem> found = FindItem(aName);
    std::optional<std::string> key = found ? std::optional<std::string>(found->defaultValue) : std::nullopt;
    const IAnalyticsSdk& sdk = ServiceSdks::Analytics();
    if (sdk.IsRemoteConfigsReady()) key = sdk.GetRemoteConfigsValueAsString(aName, key);
    std::optional<std::string> debug = DebugKey(aName);
    if (aByDebugKey) *aByDebugKey = debug.has_value();
    // Applied last, so it beats the remote value: default "a", remote "b" and override "c" give
    // "c".
    if (debug) key = std::move(debug);
    return key;
}

Platform::Ref<Decision> RemoteConfig::SelectDecision(std::string_view aName) {
    if (!Current()) return {};
    const std::optional<ConfigItem> found = FindItem(aName);
    const ConfigItem item = found.value_or(ConfigItem{});
    // Stricter than ConfigValue: a plain value is refused here, not just warned about. A missing
    // item passes, as its default kind is ABTest, but it has no variants and so ends with none.
    if (item.kind != Kind::ABTest) {
        A::Warning(Platform::Format("Requesting `{0}` as ABTest value but it's a `{1}` value.", aName, KindName(item.kind)),
                   kSender);
        return {};
    }
    const std::optional<std::string> defaultKey = found ? std::optional<std::string>(item.defaultValue) : std::nullopt;
    std::optional<std::string> key = defaultKey;
    const IAnalyticsSdk& sdk = ServiceSdks::Analytics();
    if (sdk.IsRemoteConfigsReady()) key = sdk.GetRemoteConfigsValueAsString(aName, key);
    if (std::optional<std::string> debug = DebugKey(aName)) {
        key = std::move(debug);
        A::Verbose("Select decision `" + *key + "` by debug key.", kSender);
    } else {
        A::Verbose("Select decision `" + key.value_or("") + "`.", kSender);
    }
    // The first variant with the key wins. Having no key at all matches nothing, not even a
    // variant whose key is empty.
    for (const DecisionItem& variant : item.decisions)
        if (key && variant.key == *key) return variant.decision;

    A::Warning("Can't find `" + key.value_or("") + "` decision! Try to select default decision.", kSender);
    // Second pass, for a remote or debug key that names no variant: with key "c" unknown and
    // default "a", variant "a" is returned. If the default has no variant either, the result is
    // none.
    for (const DecisionItem& variant : item.decisions) {
        if (defaultKey && variant.key == *defaultKey) {
            A::Verbose("Selected default `" + *defaultKey + "` decision.", kSender);
            return variant.decision;
        }
    }
    return {};
}

std::optional<std::vector<std::string>> RemoteConfig::VariantKeys(std::string_view aName) {
    if (!Current()) return std::nullopt;
    // An unknown item gives an empty list, which differs from the nullopt returned when no
    // instance is registered.
    const ConfigItem item = FindItem(aName).value_or(ConfigItem{});
    std::vector<std::string> keys;
    keys.reserve(item.decisions.size());
    for (const DecisionItem& variant : item.decisions) keys.push_back(variant.key);
    return keys;
}

void RemoteConfig::SetDebugKeyNamed(std::string_view aName, const std::string& aValue) {
    // Needs no registered component, so overrides can be set before one wakes; a second call for
    // the same name replaces the first value.
    State().debugKeys[std::string(aName)] = aValue;
    A::Verbose(Platform::Format("Set debug key `{0}` for `{1}` test.", aValue, aName), kSender);
}

bool RemoteConfig::TryParseInt(std::string_view aText, int& aOut) {
    std::int32_t value = 0;
    if (!Platform::TryParseInt(aText, value)) return false;
    // Written only on success, so on failure the caller's variable keeps its value.
    aOut = value;
    return true;
}

} // namespace Zumbrat
