/*
 * Brings a prop into play when called, by switching on its object and then registering the entity
 * it has looked up and kept.
 */
#include "Scripts/Triggers/EntityActivatorAction.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Platform/Scene/GameObject.h"

namespace Zumbrat {

void EntityActivatorAction::Start() {
    Entity();
    if (disableOnStart) gameObject().SetActive(false);
}

const Platform::Ref<Hivekit::Core::KivEntity>& EntityActivatorAction::Entity() {
    // A failed lookup is not remembered, so the next use tries again.
    if (!_entity) _entity = GetComponent<Hivekit::Core::KivEntity>();
    return _entity;
}

bool EntityActivatorAction::CallAction(const Platform::Ref<Platform::GameObject>& aCaller, std::string_view aPort,
                                       std::string_view aArguments) {
    (void)aCaller;
    (void)aPort;
    (void)aArguments;
    gameObject().SetActive(true);
    // The check keeps repeated calls from registering the same entity twice.
    if (const Platform::Ref<Hivekit::Core::KivEntity>& entity = Entity(); entity && !entity->IsAddedToEngine())
        Hivekit::Core::KivEngine::AddEntity(entity);
    return true;
}

} // namespace Zumbrat
