/*
 * Holds one settings box per platform context and moves it to and from the preferences store.
 * Load, Clear and WriteCached work on the same cached box, while Write stores the box it is given
 * and leaves the cache alone.
 */
#include "Scripts/Data/SaveBoxLoader.h"

#include "Libraries/Hivekit/Prefs/KivPlayerPrefs.h"
#include "Platform/Core/Context.h"
#include "Platform/Prefs/PlayerPrefs.h"

#include <optional>

namespace Zumbrat {

namespace {
struct SaveBoxCache {
    std::optional<SaveBox> box;
};
std::optional<SaveBox>& Cached() { return Platform::Context::Current().Get<SaveBoxCache>().box; }
} // namespace

SaveBox& SaveBoxLoader::Load() {
    auto& cached = Cached();
    if (!cached) {
        cached.emplace();
        Hivekit::Prefs::KivPlayerPrefs::Deserialize(*cached);
    }
    return *cached;
}

void SaveBoxLoader::Write(const SaveBox& aBox) {
    Hivekit::Prefs::KivPlayerPrefs::Serialize(aBox);
    Platform::PlayerPrefs::Save();
}

void SaveBoxLoader::Clear() {
    auto& cached = Cached();
    if (!cached) cached.emplace();
}

void SaveBoxLoader::WriteCached() {
    // With nothing cached, load first: writing a default box would overwrite the stored settings.
    Write(Load());
}

// Destroys the box, so a reference obtained from Load must not be used afterwards; the next Load
// reads the store again.
void SaveBoxLoader::Reset() { Cached().reset(); }

} // namespace Zumbrat
