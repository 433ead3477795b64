#pragma once
// KivPoolable: the component every pooled object carries. It knows the container that made it,
// gives the object back (ReturnToPool), and runs the take and store paths for the container:
//
//   take  (ExtractedFromPool): the one-shot extracted callback, then EventExtractedFromPool,
//                              then the object is activated;
//   store (ReturnedToPool):    the one-shot returned callback, then EventPlacedToPool, then the
//                              object is deactivated.
//
// A one-shot slot is cleared right after its callback has run, so a callback that sets a new
// one of the same kind from inside itself loses it. Neither path touches the pose or the parent.
//
// Owners of pooled objects add their event handlers when their own component is created (the
// templates are saved active so that happens at instantiation, before the first store path).
#include "Platform/Events/Callback.h"
#include "Platform/Events/Delegate.h"
#include "Platform/Events/Event.h"
#include "Platform/Scene/Component.h"

#include <functional>
#include <memory>

namespace Hivekit::Pools {

class KivPoolContainer;

class KivPoolable : public Platform::Component {
public:
    using PoolableDelegate = Platform::Delegate<>;

    Platform::Event<> EventExtractedFromPool;
    Platform::Event<> EventPlacedToPool;

    KivPoolable() = default;
    ~KivPoolable() override;

    // The container that made the object; null when none did, when that container is gone, or
    // once this component is destroyed.
    std::shared_ptr<KivPoolContainer> Pool() const;
    // Set by the container that makes the object.
    void SetPool(const std::shared_ptr<KivPoolContainer>& aPool) { _pool = aPool; }

    // Stores the object in its own container; without one, an editor warning. Returns this.
    KivPoolable& ReturnToPool();

    // One-shot callbacks for the next take / store; each replaces one that has not run yet.
    KivPoolable& OnExtracted(std::function<void()> aCallback);
    KivPoolable& OnReturned(std::function<void()> aCallback);

    // The take and store paths; called by the container.
    void ExtractedFromPool();
    void ReturnedToPool();

private:
    Platform::Callback<> _extractedCallback;
    Platform::Callback<> _returnedCallback;
    // Non-owning: the registry owns containers, and a container outlives nothing it made.
    std::weak_ptr<KivPoolContainer> _pool;
};

} // namespace Hivekit::Pools
