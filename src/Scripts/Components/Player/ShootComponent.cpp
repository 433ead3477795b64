/*
 * Pairs randomly picked flight offsets with a start position read at each call, as Position is not
 * a serialized field.
 */
#include "Scripts/Components/Player/ShootComponent.h"

#include "Libraries/Hivekit/Extensions/ListExtension.h"

namespace Zumbrat {

FenwoldGames::ShootPointData ShootComponent::GetShootPoint() const {
    FenwoldGames::ShootPointData data = Hivekit::Extensions::ListExtension::GetRandom(ShootDatas);
    data.Position = ShootPoint ? ShootPoint->position() : transform().position();
    return data;
}

} // namespace Zumbrat
