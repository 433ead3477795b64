/*
 * Hands the type registry the component classes of the user interface, one call per class: whole
 * screens first, then the smaller parts placed on them. The control headers supply full
 * definitions of types such as Button, Label and InstantSound, which CompleteView.h only
 * forward-declares for its references.
 */
#include "Scripts/UI/UiTypes.h"

#include "Platform/Serialization/TypeRegistry.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Sprite.h"
#include "Scripts/Components/Feedback/InstantSound.h"
#include "Scripts/UI/CustomUI/CartoonMaskUI.h"
#include "Scripts/UI/Components/CustomUIButton.h"
#include "Scripts/UI/Components/MovingText.h"
#include "Scripts/UI/Components/MovingTextSpawner.h"
#include "Scripts/UI/Components/TapToPlayArea.h"
#include "Scripts/UI/Joystick/FixedFloatingJoystick.h"
#include "Scripts/UI/Views/CompleteView/CompleteView.h"
#include "Scripts/UI/Views/FpsMonitorView.h"
#include "Scripts/UI/Views/GamePlayView.h"
#include "Scripts/UI/Views/LobbyView/LobbyView.h"
#include "Scripts/UI/Views/PreloaderView.h"
#include "Scripts/UI/Views/SettingsView/SettingsView.h"
#include "Scripts/UI/Views/TouchStickView.h"
#include "Scripts/UI/Views/TransitionView.h"
#include "Scripts/UI/Views/UIRoot.h"
#include "Scripts/UI/Views/WalletView/CoinsView.h"
#include "Scripts/UI/Views/WalletView/WalletView.h"

namespace Zumbrat {

void RegisterUiTypes() {
    using Platform::TypeRegistry;
    TypeRegistry::Register<UIRoot>();
    TypeRegistry::Register<TouchStickView>();
    TypeRegistry::Register<LobbyView>();
    TypeRegistry::Register<SettingsView>();
    TypeRegistry::Register<GamePlayView>();
    // This is the class from the CompleteView folder, the one that carries serialized fields.
    // Views/CompleteView.h defines a class of the same name, so one source file cannot include
    // both.
    TypeRegistry::Register<CompleteView>();
    TypeRegistry::Register<WalletView>();
    TypeRegistry::Register<TransitionView>();
    TypeRegistry::Register<PreloaderView>();
    TypeRegistry::Register<FpsMonitorView>();
    TypeRegistry::Register<CartoonMaskUI>();
    TypeRegistry::Register<CustomUIButton>();
    // The Joystick base has no entry here; this class's field list already joins the base's fields
    // to its own. It lives outside the Zumbrat namespace and is found by ordinary lookup.
    TypeRegistry::Register<FixedFloatingJoystick>();
    TypeRegistry::Register<MovingText>();
    TypeRegistry::Register<MovingTextSpawner>();
    TypeRegistry::Register<TapToPlayArea>();
    TypeRegistry::Register<UpgradeButton>();
    // The definition arrives through CompleteView.h. Its nested FactorItem is a plain struct with
    // its own field list, not a component, and has no entry.
    TypeRegistry::Register<RollerEnlarger>();
    TypeRegistry::Register<CoinsView>();
    TypeRegistry::Register<SoundCheckBox>();
    TypeRegistry::Register<HapticCheckBox>();
}

} // namespace Zumbrat
