#pragma once
// ScalePlayerSystem: carries out the growth a creature's Scale flag asks for, in the frame after
// the request. A smooth growth raises the size level by one with all its effects (analytics,
// the level provider's OnPlayerScaled, a slot request on even levels, the world's rescale, grade
// parts, sound; at size 10 the rescale base is taken anew, the rate becomes -15 % and the boss
// panics; at size 13 every path walker panics). A fast growth (upgrades restored after a load)
// raises it by ScaleToLevel levels with the grades and the rescale only, holding the props
// still (kinematic, drag 50, no gravity) for 1.5 s.
//
// The hold after a fast growth gives each body back its own kinematic, gravity and drag
// settings, and leaves alone the props a tentacle has taken meanwhile. A fast growth is bounded
// to kMaxFastLevels levels, since its count may come from saved data.
#include "Scripts/Nodes/MoveByPathNode.h"
#include "Scripts/Nodes/PickableNode.h"
#include "Scripts/Nodes/ScaleNode.h"

#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Core/KivNodeList.h"
#include "Platform/Core/Ref.h"
#include "Platform/Physics/Rigidbody.h"

#include <memory>
#include <vector>

namespace Zumbrat {

class LevelProvider;

class ScalePlayerSystem final : public Hivekit::Core::ISystem, public Hivekit::Core::IExecuteSystem {
public:
    static constexpr int kMaxFastLevels = 100;
    static constexpr float kReleaseDelay = 1.5f;

    ScalePlayerSystem();

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    void ScalePlayer(ScaleNode& aNode, int aLevel);
    void ScalePlayerSmoothly(ScaleNode& aNode);
    // true: every prop body held still, its own settings recorded; false: the recorded settings
    // given back to the props no tentacle has taken.
    void SetKinematic(bool aValue);

private:
    struct HeldBody {
        Platform::Ref<Platform::Rigidbody> body;
        Platform::Ref<Pickable> prop;
        bool isKinematic;
        bool useGravity;
        float drag;
    };
    struct Hold {
        std::vector<HeldBody> bodies;
    };
    void RefreshLayers(int aSizeLevel) const;

    std::shared_ptr<Hivekit::Core::KivNodeList<PickableNode>> _pickables;
    std::shared_ptr<Hivekit::Core::KivNodeList<ScaleNode>> _scaleNodes;
    std::shared_ptr<Hivekit::Core::KivNodeList<MoveByPathNode>> _movers;
    std::shared_ptr<LevelProvider> _levelProvider;
    // Shared with the delayed release, which finds it gone once the system is dropped.
    std::shared_ptr<Hold> _hold;
};

} // namespace Zumbrat
