#pragma once
// SaveDataChanger: shows the saved progress to a developer and loads or saves it on request,
// through the developer commands "Load", "Save" and "Force Save". Developer builds only:
// elsewhere each request is refused with a warning.
//
// When it starts it shows the live record of the running save service. Load reads the stored
// record into a save service of its own, outside the engine. Save writes whichever record it
// holds, but never over newer progress without saying so: a loaded copy is written only while
// the game's progress, stored and in memory, is still what it was when the copy was loaded, and
// the live record only while its service is still the game's; otherwise Save refuses with a
// warning, and only Force Save writes anyway, with a warning that it did.
#include "Platform/Scene/Behaviour.h"
#include "Scripts/Data/SaveData.h"

#include <memory>
#include <string>

namespace Zumbrat {

class SaveLoadService;

class SaveDataChanger : public Platform::Behaviour {
public:
    // The record shown: the held service's, or none (before the start step, or without a
    // save service).
    Zumbrat::SaveData* SaveData();

    // Each true when it acted.
    bool Load();
    bool Save();
    bool ForceSave();

    // True while it shows the running game's own record (not a loaded copy).
    bool HoldsLiveService() const { return _service && !_detached; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool Allowed(const char* aRequest) const;
    // Why a plain Save must not write now (empty when it may).
    std::string NewerProgress() const;

    std::shared_ptr<SaveLoadService> _service;
    bool _detached = false;
    // When the copy was loaded (or last written here): the stored text and the game's record.
    std::string _storedAtLoad;
    std::string _liveAtLoad;
};

} // namespace Zumbrat
