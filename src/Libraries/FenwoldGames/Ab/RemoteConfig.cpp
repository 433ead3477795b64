#include "Libraries/FenwoldGames/Ab/RemoteConfig.h"

#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/Context.h"

#include <charconv>
#include <map>

namespace Zumbrat {

namespace {

constexpr const char* kSender = "[RemoteConfig]";

struct RemoteConfigState {
    RemoteConfig* current = nullptr;
    std::map<std::string, std::string, std::less<>> debugKeys;
};

RemoteConfigState& State() { return Platform::Context::Current().Get<RemoteConfigState>(); }

bool IsSpace(char aChar) { return aChar == ' ' || aChar == '\t' || aChar == '\n' || aChar == '\r' || aChar == '\f' || aChar == '\v'; }

} // namespace

std::string_view KindName(RemoteConfig::Kind aKind) { return aKind == RemoteConfig::Kind::Config ? "Config" : "ABTest"; }

void RemoteConfig::Awake() { State().current = this; }

// A destroyed instance reads as none rather than dangling.
void RemoteConfig::OnDestroy() {
    if (State().current == this) State().current = nullptr;
}

RemoteConfig* RemoteConfig::Current() {
    RemoteConfig* current = State().current;
    A::Assert(current == nullptr, "Not initialized yet!", kSender);
    return current;
}

bool RemoteConfig::IsInitialized() { return Current() != nullptr; }

RemoteConfig::ConfigItem RemoteConfig::GetConfigItem(ConfigId aId) {
    RemoteConfig* current = Current();
    if (!current) return {};
    const std::string_view name = ConfigIdName(aId);
    for (const ConfigItem& item : current->configs) {
        if (item.name == name) return item;
    }
    A::Error("Can't find `" + std::string(name) + "` test! (-1)", kSender);
    return {};
}

std::string RemoteConfig::GetConfig(ConfigId aId) {
    const ConfigItem item = GetConfigItem(aId);
    const std::string_view name = ConfigIdName(aId);
    if (item.kind != Kind::Config) {
        A::Warning("Requesting `" + std::string(name) + "` as config value but it's a `" + std::string(KindName(item.kind)) +
                       "` value.",
                   kSender);
    }
    const auto& debugKeys = State().debugKeys;
    if (const auto found = debugKeys.find(name); found != debugKeys.end()) return found->second;
    return item.defaultValue;
}

int RemoteConfig::GetConfigAsInt(ConfigId aId) {
    int value = 0;
    return TryParseInt(GetConfig(aId), value) ? value : -1;
}

void RemoteConfig::GetConfigAsInt(ConfigId aId, char aSeparator, std::span<int> aResult) {
    const std::string value = GetConfig(aId);
    std::vector<std::string_view> pieces;
    std::string_view rest = value;
    for (;;) {
        const std::size_t at = rest.find(aSeparator);
        pieces.push_back(rest.substr(0, at));
        if (at == std::string_view::npos) break;
        rest.remove_prefix(at + 1);
    }
    if (pieces.size() != aResult.size()) {
        A::Warning("Length of config values is not equals to server version! (value=" + GetConfig(aId) + ")", kSender);
        return;
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        int parsed = 0;
        if (TryParseInt(pieces[i], parsed)) aResult[i] = parsed;
    }
}

void RemoteConfig::SetDebugKey(ConfigId aId, const std::string& aValue) {
    State().debugKeys[std::string(ConfigIdName(aId))] = aValue;
    A::Verbose("Set debug key `" + aValue + "` for `" + std::string(ConfigIdName(aId)) + "` test.", kSender);
}

bool RemoteConfig::TryParseInt(std::string_view aText, int& aOut) {
    while (!aText.empty() && IsSpace(aText.front())) aText.remove_prefix(1);
    while (!aText.empty() && IsSpace(aText.back())) aText.remove_suffix(1);
    if (aText.size() > 1 && aText.front() == '+' && aText[1] != '-') aText.remove_prefix(1);
    if (aText.empty()) return false;
    int value = 0;
    const auto [end, error] = std::from_chars(aText.data(), aText.data() + aText.size(), value);
    if (error != std::errc() || end != aText.data() + aText.size()) return false;
    aOut = value;
    return true;
}

} // namespace Zumbrat
