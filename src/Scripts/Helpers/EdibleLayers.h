#pragma once
// EdibleLayers: which props the creature walks through. A prop of the creature's size level or
// smaller lies on the "EdibleProps" physics layer, which does not collide with the "Player"
// layer; a bigger one on "Props", which blocks the creature. Applied when play starts and after
// every growth; a prop already on its layer is not touched (a layer change costs a physics sync).
#include "Scripts/Nodes/PickableNode.h"

#include "Libraries/Hivekit/Core/KivNodeList.h"

namespace Zumbrat {

class EdibleLayers {
public:
    EdibleLayers() = delete;
    static void Apply(const Hivekit::Core::KivNodeList<PickableNode>& aProps, int aSizeLevel);
};

} // namespace Zumbrat
