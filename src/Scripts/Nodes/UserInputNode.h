#pragma once
// UserInputNode: an entity that takes the stick input.
// An entity joins its node list when it carries every component below.
#include "Scripts/Components/Player/InputData.h"
#include "Scripts/Components/Player/UserInput.h"

#include "Libraries/Hivekit/Core/KivNode.h"
#include "Libraries/Hivekit/Core/KivNodeProperties.h"
#include "Platform/Core/Ref.h"

namespace Zumbrat {

class UserInputNode : public Hivekit::Core::KivNode<> {
public:
    Platform::Ref<Zumbrat::UserInput> UserInput;
    Platform::Ref<Zumbrat::InputData> InputData;

    static constexpr auto Properties() {
        return Hivekit::Core::KivNodeProperties<Hivekit::Core::KivNode<>>(&UserInputNode::UserInput,
                                                                          &UserInputNode::InputData);
    }
};

} // namespace Zumbrat
