/*
 * Makes the sound, effect and haptic types known to the serialization registry, one independent
 * template call per type. It has to run before data naming one of them is read.
 */
#include "Scripts/Core/FeedbackTypes.h"

#include "Scripts/Components/Feedback/CharacterHaptic.h"
#include "Scripts/Components/Feedback/EffectSet.h"
#include "Scripts/Components/Feedback/HapticEffect.h"
#include "Scripts/Components/Feedback/HapticModule.h"
#include "Scripts/Components/Feedback/InstantEffect.h"
#include "Scripts/Components/Feedback/InstantSound.h"
#include "Scripts/Components/Feedback/SoundManager.h"
#include "Scripts/Components/Feedback/SoundSet.h"
#include "Scripts/Configs/HapticConfig.h"

#include "Platform/Serialization/TypeRegistry.h"

namespace Zumbrat {

void RegisterFeedbackTypes() {
    using Platform::TypeRegistry;
    TypeRegistry::Register<InstantSound>();
    TypeRegistry::Register<InstantEffect>();
    TypeRegistry::Register<SoundManager>();
    TypeRegistry::Register<SoundSet>();
    TypeRegistry::Register<EffectSet>();
    TypeRegistry::Register<HapticModule>();
    TypeRegistry::Register<CharacterHaptic>();
    TypeRegistry::Register<HapticEffect>();
    // HapticBuilder and HapticTick have no line of their own: the asset holds them by value and
    // reaches them through nested kFields.
    TypeRegistry::Register<HapticConfig>();
}

} // namespace Zumbrat
