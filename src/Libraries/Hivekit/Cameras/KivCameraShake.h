#pragma once
// The camera shake, a component on the main camera's object. Enabling it makes it the current
// shake, picks the cameras to shake when none were set (its own camera, else the main camera),
// and adds it to the list of enabled shakes; disabling it takes it off that list. Nothing in the
// game starts a shake, so the shake motion itself is not part of it.
#include "Platform/Render/Camera.h"
#include "Platform/Scene/Behaviour.h"

#include <vector>

namespace Hivekit::Cameras {

class KivCameraShake : public Platform::Behaviour {
public:
    // The cameras to shake (set on the object); filled on enable when empty.
    std::vector<Platform::Ref<Platform::Camera>> cameras;

    // The shake enabled most recently; none before any was enabled.
    static Platform::Ref<KivCameraShake> Current();
    // Every enabled shake, in enable order.
    static const std::vector<Platform::Ref<KivCameraShake>>& EnabledShakes();

    void OnEnable() override;
    void OnDisable() override;

    static void Reset();
};

} // namespace Hivekit::Cameras
