#pragma once
// LookAtNode: a looker turned towards its target.
// An entity joins its node list when it carries every component below.
#include "Scripts/Components/Common/LookAtComponent.h"

#include "Libraries/Hivekit/Core/KivNode.h"
#include "Libraries/Hivekit/Core/KivNodeProperties.h"
#include "Platform/Core/Ref.h"

namespace Zumbrat {

class LookAtNode : public Hivekit::Core::KivNode<> {
public:
    Platform::Ref<Zumbrat::LookAtComponent> LookAtComponent;

    static constexpr auto Properties() {
        return Hivekit::Core::KivNodeProperties<Hivekit::Core::KivNode<>>(&LookAtNode::LookAtComponent);
    }
};

} // namespace Zumbrat
