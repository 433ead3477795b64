/*
 * Registers the UI types with the TypeRegistry in one call, which has to come before loading any
 * template or scene that names one of them.
 */
#include "Platform/UI/UiTypes.h"

#include "Platform/Serialization/TypeRegistry.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Mask.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Sprite.h"
#include "Platform/UI/UiAnimator.h"

namespace Platform::UI {

// The list is kept by hand: a new UI type needs its own line here before templates can name it.
void RegisterUiTypes() {
    TypeRegistry::Register<RectTransform>();
    TypeRegistry::Register<Canvas>();
    TypeRegistry::Register<CanvasScaler>();
    TypeRegistry::Register<CanvasGroup>();
    TypeRegistry::Register<Image>();
    TypeRegistry::Register<Label>();
    TypeRegistry::Register<Mask>();
    TypeRegistry::Register<Button>();
    TypeRegistry::Register<Slider>();
    TypeRegistry::Register<Sprite>();
    TypeRegistry::Register<UiAnimator>();
}

} // namespace Platform::UI
