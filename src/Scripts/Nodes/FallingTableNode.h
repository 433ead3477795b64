#pragma once
// FallingTableNode: a table that tips over.
// An entity joins its node list when it carries every component below.
#include "Scripts/Components/Env/FallingTable.h"

#include "Libraries/Hivekit/Core/KivNode.h"
#include "Libraries/Hivekit/Core/KivNodeProperties.h"
#include "Platform/Core/Ref.h"

namespace Zumbrat {

class FallingTableNode : public Hivekit::Core::KivNode<> {
public:
    Platform::Ref<Zumbrat::FallingTable> FallingTable;

    static constexpr auto Properties() {
        return Hivekit::Core::KivNodeProperties<Hivekit::Core::KivNode<>>(&FallingTableNode::FallingTable);
    }
};

} // namespace Zumbrat
