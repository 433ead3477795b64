#pragma once
// ClearSystem: takes out of the engine the entities whose prop was destroyed by other code.
// Runs last in the frame; it walks forward like the removal by size gap, so a node that moves
// into a removed node's index waits for the next frame.
//
// A prop reads as destroyed only once an engine object was destroyed, so the walk is made only in
// a frame after some object was (Object::DestroyedCount moved since the last walk), or after a
// walk that removed a node (the node it passed over is looked at then), or once a node joined.
#include "Scripts/Nodes/PickableNode.h"

#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivNodeList.h"
#include "Platform/Core/Object.h"

#include <cstdint>
#include <memory>

namespace Zumbrat {

class ClearSystem final : public Hivekit::Core::ISystem, public Hivekit::Core::IExecuteSystem {
public:
    ClearSystem() = default;
    ~ClearSystem() override {
        if (_nodes) _nodes->EventNodeAdded.Remove(this, &ClearSystem::OnNodeAdded);
    }
    ClearSystem(const ClearSystem&) = delete;
    ClearSystem& operator=(const ClearSystem&) = delete;

    void AddedToEngine() override {
        _nodes = Hivekit::Core::KivEngine::GetNodes<PickableNode>();
        _walkNext = true;
        if (_nodes) _nodes->EventNodeAdded.Add(this, &ClearSystem::OnNodeAdded);
    }
    void RemovedFromEngine() override {
        if (_nodes) _nodes->EventNodeAdded.Remove(this, &ClearSystem::OnNodeAdded);
        _nodes.reset();
    }
    void Execute() override {
        if (!_nodes) return;
        const std::uint64_t destroyed = Platform::Object::DestroyedCount();
        if (!_walkNext && destroyed == _destroyedSeen) return;
        _destroyedSeen = destroyed;
        _walkNext = false;
        for (std::int32_t i = 0; i < _nodes->Count(); ++i) {
            const PickableNode& node = (*_nodes)[i];
            if (node.Pickable) continue;
            _walkNext = true;
            // Held across the removal: the node may be the list's last owner of the entity.
            const Platform::Ref<Hivekit::Core::KivEntity> entity = node.Entity;
            Hivekit::Core::KivEngine::RemoveEntity(entity);
        }
    }

private:
    void OnNodeAdded(PickableNode&) { _walkNext = true; }

    std::shared_ptr<Hivekit::Core::KivNodeList<PickableNode>> _nodes;
    // Object::DestroyedCount at the last walk.
    std::uint64_t _destroyedSeen = 0;
    // The last walk removed a node, a node joined since, or no walk was made yet.
    bool _walkNext = true;
};

} // namespace Zumbrat
