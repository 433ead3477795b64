/*
 * Keeps the current shake and the enabled list in one state object taken from the platform
 * context, which enabling, disabling and Reset all change.
 */
#include "Libraries/Hivekit/Cameras/KivCameraShake.h"

#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/Context.h"

#include <algorithm>

namespace Hivekit::Cameras {
namespace {

struct ShakeState {
    Platform::Ref<KivCameraShake> current;
    std::vector<Platform::Ref<KivCameraShake>> enabled;
};

ShakeState& State() { return Platform::Context::Current().Get<ShakeState>(); }

} // namespace

Platform::Ref<KivCameraShake> KivCameraShake::Current() { return State().current; }

const std::vector<Platform::Ref<KivCameraShake>>& KivCameraShake::EnabledShakes() { return State().enabled; }

void KivCameraShake::OnEnable() {
    State().current = Platform::RefTo(this);
    // A camera found here stays in the list, so a later enable skips the search.
    if (cameras.empty()) {
        Platform::Ref<Platform::Camera> camera = GetComponent<Platform::Camera>();
        if (!camera) camera = Platform::Camera::main();
        if (camera) cameras.push_back(camera);
        else A::Editor::Warning("Can't find the Cameras!", {}, this);
    }
    // Reached even when no camera was found.
    State().enabled.push_back(Platform::RefTo(this));
}

void KivCameraShake::OnDisable() {
    auto& enabled = State().enabled;
    // Matches by address; after Reset has emptied the list nothing is found, and disabling changes
    // nothing.
    const auto self = std::find_if(enabled.begin(), enabled.end(), [this](const auto& s) { return s.Get() == this; });
    if (self != enabled.end()) enabled.erase(self);
}

void KivCameraShake::Reset() {
    // Drops only the shared references; each shake keeps its own cameras.
    State().current.Reset();
    State().enabled.clear();
}

} // namespace Hivekit::Cameras
