/*
 * Walks from the services to the level provider to the player and gives up for this frame at the
 * first missing link; the next Update tries again.
 */
#include "Scripts/Components/Common/CreatureCameraTarget.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/Components/Common/FollowCamera.h"
#include "Scripts/Components/Player/Player.h"
#include "Scripts/Systems/LevelProvider.h"
#include "Scripts/Systems/Services.h"

namespace Zumbrat {

void CreatureCameraTarget::Update() {
    const Platform::Ref<FollowCamera> follow = GetComponent<FollowCamera>();
    if (!follow || follow->target) return;
    const auto services = Hivekit::Core::KivEngine::Get<Services>();
    if (!services) return;
    const auto provider = services->Get<LevelProvider>();
    if (!provider) return;
    const Platform::Ref<Player>& player = provider->Player();
    if (!player) return;
    // A creature without a CameraPoint is followed by its own transform, so a target is set either
    // way.
    follow->target = player->CameraPoint ? player->CameraPoint : Platform::RefTo(player->transform());
}

} // namespace Zumbrat
