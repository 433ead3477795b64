/*
 * Reaches the object's transform through one reference that the position and rotation accessors
 * share, and supplies the default way Remove disposes of a component.
 */
#include "Libraries/Hivekit/Core/KivEntity.h"

#include "Platform/Core/Object.h"

namespace Hivekit::Core {

KivEntity::~KivEntity() = default;

Platform::Transform& KivEntity::Transform() {
    // The flag alone decides, so transform() is not asked again after the first successful
    // look-up.
    if (!_isInit) {
        _cachedTransform = Platform::RefTo(transform());
        _isInit = true;
    }
    return *_cachedTransform;
}

glm::vec3 KivEntity::Position() { return Transform().position(); }
void KivEntity::SetPosition(const glm::vec3& aPosition) { Transform().setPosition(aPosition); }
glm::quat KivEntity::Rotation() { return Transform().rotation(); }
void KivEntity::SetRotation(const glm::quat& aRotation) { Transform().setRotation(aRotation); }

void KivEntity::DestroyComponent(const Platform::Ref<Platform::Component>& aComponent) {
    Platform::Object::Destroy(Platform::Ref<Platform::Object>(aComponent));
}

} // namespace Hivekit::Core
