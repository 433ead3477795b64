#pragma once
// The node-list operations of KivEngine (templates, so they live in a header); included at the
// end of KivEngine.h.
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivFamily.h"

#include <cstddef>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace Hivekit::Core {

template <class T>
std::shared_ptr<KivNodeList<T>> KivEngine::GetNodes() {
    const std::type_index key(typeid(T));
    for (const auto& entry : State()._families) {
        // Stored under typeid(T), so it is a KivFamily<T>.
        if (entry.first == key) return static_cast<KivFamily<T>&>(*entry.second).Nodes();
    }
    auto family = std::make_shared<KivFamily<T>>();
    State()._families.emplace_back(key, family);
    // Offer every entity added so far, in list order. The count is read once; entries that a
    // notification removes are skipped rather than read past the end.
    const std::size_t count = State()._entities.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto& entities = State()._entities;
        if (i >= entities.size()) break;
        const Platform::Ref<KivEntity> entity = entities[i];
        family->EntityAdded(entity);
    }
    return family->Nodes();
}

template <class T>
void KivEngine::ReleaseNodes(const std::shared_ptr<KivNodeList<T>>&) {
    auto& families = State()._families;
    const std::type_index key(typeid(T));
    for (auto it = families.begin(); it != families.end(); ++it) {
        if (it->first == key) {
            families.erase(it);
            return;
        }
    }
}

} // namespace Hivekit::Core
