#pragma once
// CreatureCameraTarget: points the stand-in FollowCamera on the same object at the creature of
// the loaded level. Every level load brings a new creature and the old one's transform reads as
// none after its unload, so each Update it looks the creature up again (through the level
// provider's cached Player, its camera point) while the camera has no live target. It runs in
// Update so the camera follows in the same frame's LateUpdate.
#include "Platform/Scene/Behaviour.h"

namespace Zumbrat {

class CreatureCameraTarget : public Platform::Behaviour {
public:
    void Update() override;
};

} // namespace Zumbrat
