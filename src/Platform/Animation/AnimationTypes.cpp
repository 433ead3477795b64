/*
 * Enters the animator component and its two asset types in the type registry, so that data naming
 * them can be resolved.
 */
#include "Platform/Animation/AnimationTypes.h"

#include "Platform/Animation/AnimationClip.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Serialization/TypeRegistry.h"

namespace Platform {

void RegisterAnimationTypes() {
    TypeRegistry::Register<Animator>();
    TypeRegistry::Register<AnimationClip>();
    TypeRegistry::Register<AnimatorController>();
}

} // namespace Platform
