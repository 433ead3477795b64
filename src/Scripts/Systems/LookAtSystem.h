#pragma once
// LookAtSystem: turns every looker that may rotate towards its target, then clamps each local
// Euler angle into the looker's window; a looker without a target turns back to its rest pose.
// A looker's child follows it, taking the parent's target when it has none of its own.
#include "Scripts/Components/Common/LookAtComponent.h"
#include "Scripts/Nodes/LookAtNode.h"

#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Core/KivNodeList.h"
#include "Platform/Math/Vector.h"

#include <memory>

namespace Zumbrat {

class LookAtSystem final : public Hivekit::Core::ISystem, public Hivekit::Core::IExecuteSystem {
public:
    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    // The angle clamped to [aMin, aMax] shifted by the whole turns that bring the window's
    // middle nearest to the angle: ClampAngle(350, -30, 30) is 350, ClampAngle(200, -30, 30) 330.
    static float ClampAngle(float aAngle, float aMin, float aMax);

private:
    static void RotateToTarget(LookAtComponent& aLooker);
    static void RotateToIdentity(LookAtComponent& aLooker);
    static void RotateInWorldAxis(LookAtComponent& aLooker, const Platform::Quaternion& aLookRotation);
    static void RotateInLocalAxis(LookAtComponent& aLooker, const Platform::Quaternion& aLookRotation);

    std::shared_ptr<Hivekit::Core::KivNodeList<LookAtNode>> _nodes;
};

} // namespace Zumbrat
