#pragma once
// A per-frame system over one node list. KivSimpleSystem<> is the plain form: a system with
// empty, overridable AddedToEngine, RemovedFromEngine and Execute. The forms over component
// types (KivSimpleSystem<T1> up to six types) derive from it: they take the engine's node list
// of KivNode<T1..Tn> when added and call UpdateNode with each node's components every frame.
#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"

namespace Hivekit::Core {

template <class... Ts>
class KivSimpleSystem;

template <>
class KivSimpleSystem<> : public ISystem, public IExecuteSystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override {}
};

} // namespace Hivekit::Core
