/*
 * Ties a pooled object to its container and switches the object on and off as it moves.
 * ReturnToPool passes it to the container's Add, which in turn calls ReturnedToPool here; the
 * container's Get leads to ExtractedFromPool.
 */
#include "Libraries/Hivekit/Pools/KivPoolable.h"

#include "Libraries/Hivekit/Pools/KivPoolContainer.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Scene/GameObject.h"

#include <string>
#include <utility>

namespace Hivekit::Pools {

KivPoolable::~KivPoolable() = default;

std::shared_ptr<KivPoolContainer> KivPoolable::Pool() const {
    // A Ref can outlast the destroyed component while the container still lives, so the weak
    // pointer alone would not tell.
    if (IsDestroyed()) return nullptr;
    return _pool.lock();
}

KivPoolable& KivPoolable::ReturnToPool() {
    if (auto pool = Pool()) {
        pool->Add(Platform::RefTo(this));
        return *this;
    }
    // A destroyed component has no object left to name.
    const std::string objectName = HasGameObject() ? name() : std::string();
    A::Editor::Warning("Object `" + objectName + "` is not polled and trying to returning to the pool.", this,
                       this);
    return *this;
}

KivPoolable& KivPoolable::OnExtracted(std::function<void()> aCallback) {
    _extractedCallback.Set(std::move(aCallback));
    return *this;
}

KivPoolable& KivPoolable::OnReturned(std::function<void()> aCallback) {
    _returnedCallback.Set(std::move(aCallback));
    return *this;
}

void KivPoolable::ExtractedFromPool() {
    _extractedCallback.Invoke();
    EventExtractedFromPool.Invoke();
    // A handler may have destroyed the object.
    if (HasGameObject()) gameObject().SetActive(true);
}

// Handlers run before the deactivation, so when an object comes back from use they still see it
// active.
void KivPoolable::ReturnedToPool() {
    _returnedCallback.Invoke();
    EventPlacedToPool.Invoke();
    if (HasGameObject()) gameObject().SetActive(false);
}

} // namespace Hivekit::Pools
