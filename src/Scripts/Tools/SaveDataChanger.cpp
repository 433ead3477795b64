/*
 * Holds one save service at a time: the game's own, taken in Start, or a private one filled by
 * Load, with _detached telling which. Load also keeps two snapshots, the stored text and the live
 * record as text, and a plain Save compares them with the present state before it writes. Each
 * request passes the developer build check before it touches anything.
 */
#include "Scripts/Tools/SaveDataChanger.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Prefs/PlayerPrefs.h"
#include "Scripts/Data/DataExtensions.h"
#include "Scripts/Systems/SaveLoadService.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/Tools/DeveloperCommands.h"

namespace Zumbrat {
namespace {

constexpr const char* kSender = "[SaveDataChanger]";

// Looked up anew on each use, since the running service may change; null without the services or
// without a save service among them.
std::shared_ptr<SaveLoadService> LiveService() {
    const auto services = Hivekit::Core::KivEngine::Get<Services>();
    return services ? services->Get<SaveLoadService>() : nullptr;
}

std::string Stored() { return Platform::PlayerPrefs::GetString(SaveLoadService::Savekey, ""); }

// The record is turned into text so that a later state can be compared with it as a whole. No
// running service gives an empty text, which is compared like any other.
std::string LiveText() {
    const auto live = LiveService();
    return live ? DataExtensions::ToJson(live->SaveData()) : std::string();
}

} // namespace

void SaveDataChanger::Awake() {
    const Platform::Ref<Platform::Object> self = Platform::RefTo(this);
    DeveloperCommands::Register(self, "Load", [this] { Load(); });
    DeveloperCommands::Register(self, "Save", [this] { Save(); });
    DeveloperCommands::Register(self, "Force Save", [this] { ForceSave(); });
}

void SaveDataChanger::OnDestroy() { DeveloperCommands::Unregister(*this); }

void SaveDataChanger::Start() {
    _service = LiveService();
    _detached = false;
    if (!_service) A::Warning("No save service is running; no progress to show", kSender);
}

Zumbrat::SaveData* SaveDataChanger::SaveData() { return _service ? &_service->SaveData() : nullptr; }

bool SaveDataChanger::Allowed(const char* aRequest) const {
    if (DeveloperBuild::IsOn()) return true;
    A::Warning(std::string(aRequest) + " of the saved progress is for developer builds only; refused", kSender);
    return false;
}

bool SaveDataChanger::Load() {
    if (!Allowed("Load")) return false;
    auto fresh = std::make_shared<SaveLoadService>();
    // Both snapshots are taken before the copy is read, so a change from here on shows as a
    // difference.
    _storedAtLoad = Stored();
    _liveAtLoad = LiveText();
    fresh->Load();
    _service = std::move(fresh);
    _detached = true;
    return true;
}

std::string SaveDataChanger::NewerProgress() const {
    // The same service object must still be registered; an equal record in a new service is not
    // enough.
    if (!_detached) {
        // The live record of a service that has left the game is no longer its progress.
        return LiveService() == _service ? std::string() : "the save service shown here is no longer the game's";
    }
    if (Stored() != _storedAtLoad) return "the stored progress changed since it was loaded here";
    if (LiveText() != _liveAtLoad) return "the game's progress changed since it was loaded here";
    return {};
}

bool SaveDataChanger::Save() {
    if (!Allowed("Save")) return false;
    if (!_service) {
        A::Warning("No saved progress is held; nothing saved", kSender);
        return false;
    }
    if (const std::string reason = NewerProgress(); !reason.empty()) {
        A::Warning("Not saved: " + reason + " (Force Save writes over it)", kSender);
        return false;
    }
    _service->Save();
    // The live snapshot needs no renewal: for a loaded copy, NewerProgress has just found it
    // equal.
    _storedAtLoad = Stored(); // this write is not newer progress for the next Save
    return true;
}

bool SaveDataChanger::ForceSave() {
    if (!Allowed("Force Save")) return false;
    if (!_service) {
        A::Warning("No saved progress is held; nothing saved", kSender);
        return false;
    }
    _service->Save();
    // Both snapshots are renewed, as either may have differed; otherwise the next plain Save of a
    // loaded copy would refuse over the same change. A held service that has left the game is
    // still refused, since that test does not use them.
    _storedAtLoad = Stored();
    _liveAtLoad = LiveText();
    A::Warning("The saved progress was overwritten with the record held here", kSender);
    return true;
}

} // namespace Zumbrat
