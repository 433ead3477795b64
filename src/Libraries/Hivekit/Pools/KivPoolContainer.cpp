#include "Libraries/Hivekit/Pools/KivPoolContainer.h"

#include "Libraries/Hivekit/Pools/KivPoolHash.h"
#include "Platform/Loading/Instantiate.h"
#include "Platform/Scene/GameObject.h"

#include <utility>

namespace Hivekit::Pools {

std::shared_ptr<KivPoolContainer> KivPoolContainer::Create(const KivPoolPreset::Item& aSource,
                                                           const Platform::Ref<Platform::Transform>& aParent) {
    auto container = std::make_shared<KivPoolContainer>(Token{}, aSource, aParent);
    // Filled after construction: the objects point back at the container through its shared_ptr.
    for (std::int32_t i = 0; i < aSource.initialSize; ++i) container->Add(container->Populate());
    return container;
}

KivPoolContainer::KivPoolContainer(Token, const KivPoolPreset::Item& aSource, Platform::Ref<Platform::Transform> aParent)
    : name(aSource.prefab ? aSource.prefab->rootName() : std::string()),
      hash(KivPoolHash(name)),
      _samplePrefab(aSource.prefab),
      _parent(std::move(aParent)),
      _isGrow(aSource.isGrow),
      _isLimitCapactiy(aSource.isLimitCapacity),
      _maxCapacity(aSource.maxCapacity) {}

Platform::Ref<KivPoolable> KivPoolContainer::Get() {
    while (_currentIndex >= 0) {
        const auto slot = static_cast<std::size_t>(_currentIndex);
        Platform::Ref<KivPoolable> taken = std::move(_objects[slot]);
        _objects[slot] = {};
        --_currentIndex;
        // An object destroyed while stored (its scene went away) can never be handed out.
        if (!taken || !taken->HasGameObject()) continue;
        taken->ExtractedFromPool();
        return taken;
    }
    if (!_isGrow) return {};
    if (_isLimitCapactiy && _growCount >= _maxCapacity) return {};
    Platform::Ref<KivPoolable> grown = Populate();
    if (!grown) return {};
    // A grown object goes straight to the caller; its store path never ran.
    grown->ExtractedFromPool();
    return grown;
}

void KivPoolContainer::Add(const Platform::Ref<KivPoolable>& aPoolable) {
    if (!aPoolable) {
        A::Editor::Warning("Can't add object into pool because it is null!", *this);
        return;
    }
    aPoolable->ReturnedToPool();
    ++_currentIndex;
    const auto slot = static_cast<std::size_t>(_currentIndex);
    if (slot < _objects.size())
        _objects[slot] = aPoolable;
    else
        _objects.push_back(aPoolable);
}

Platform::Ref<KivPoolable> KivPoolContainer::Populate() {
    ++_growCount; // before anything else: a failed attempt counts too
    // The copy keeps the template's exact name and its own pose (Instantiate logs a missing template).
    Platform::Ref<Platform::GameObject> copy = Platform::Instantiate(_samplePrefab);
    if (!copy) return {};
    Platform::Ref<KivPoolable> poolable = copy->GetComponent<KivPoolable>();
    if (!poolable) {
        // The copy stays in the scene, unregistered.
        A::Editor::Warning("Component `KivPoolable` not found for the prefab `" + copy->name() + "`.", *this);
        return {};
    }
    poolable->SetPool(shared_from_this());
    if (_parent) copy->transform().SetParent(_parent.Get(), true);
    return poolable;
}

} // namespace Hivekit::Pools
