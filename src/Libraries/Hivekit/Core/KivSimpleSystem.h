#pragma once
// A per-frame system over one node list. KivSimpleSystem<> is the plain form: a system with
// empty, overridable AddedToEngine, RemovedFromEngine and Execute. The forms over component
// types (KivSimpleSystem<T1> up to six types) derive from it: they take the engine's node list
// of KivNode<T1..Tn> when added and call UpdateNode with each node's components every frame.
#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivNode.h"
#include "Libraries/Hivekit/Core/KivNodeList.h"
#include "Platform/Core/Ref.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>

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

template <class T1, class... Ts>
class KivSimpleSystem<T1, Ts...> : public KivSimpleSystem<> {
    static_assert(sizeof...(Ts) <= 5, "KivSimpleSystem takes at most six component types");

public:
    using Node = KivNode<T1, Ts...>;

    void AddedToEngine() override { _nodes = KivEngine::GetNodes<Node>(); }
    // The list stays with the system, frozen; the family is gone.
    void RemovedFromEngine() override { KivEngine::ReleaseNodes(_nodes); }

    // The list taken when the system was added (null before).
    const std::shared_ptr<KivNodeList<Node>>& Nodes() const { return _nodes; }

    // From the last node to the first, the count read once: a step that removes its own
    // entity (or one of a later index) does not disturb the rest of the walk.
    void Execute() override {
        if (!_nodes) return;
        const std::int32_t count = _nodes->Count();
        for (std::int32_t index = count - 1; index >= 0; --index) {
            if (index >= _nodes->Count()) continue;
            // Held across the step: the step may remove the entity and its family may go.
            const std::shared_ptr<Node> node = _nodes->At(index);
            Update(*node, std::index_sequence_for<T1, Ts...>{});
        }
    }

protected:
    // One node's components, in the order of the type list. A component destroyed since the
    // node was filled reads as none.
    virtual void UpdateNode(const Platform::Ref<T1>& aComponent1, const Platform::Ref<Ts>&... aComponents) = 0;

private:
    template <std::size_t... I>
    void Update(Node& aNode, std::index_sequence<I...>) {
        // Entry 0 of the property table is Entity; Component1.. follow in order.
        constexpr auto table = Node::Properties();
        UpdateNode((aNode.*std::get<I + 1>(table))...);
    }

    std::shared_ptr<KivNodeList<Node>> _nodes;
};

} // namespace Hivekit::Core
