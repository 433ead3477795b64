#pragma once
// SettingsCheckBox: an animated on/off switch of the settings screen bound to one field of the
// settings box. Init reads the stored state and applies it through the same steps as a click, so
// every opening animates each switch to its stored place and writes the box once per switch
// (with unchanged values), as designed. Switching kills both running tweens, moves the knob to
// the right (on) or left (off) point in 0.25 s and fades the background to white or
// NotActiveColor in 0.25 s, both with the default ease, then stores the new state.
//
// The settings template gives each switch its canvas controls: the UI button (its clicks press
// Button), the track image the background colour is shown on, the knob and its two points (UI
// rects, moved by their world position). A switch made without the template makes bare knob and
// points under itself.
#include "Scripts/UI/Views/PlainButton.h"

#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"
#include "Platform/Tween/Tween.h"
#include "Platform/UI/RectTransform.h"

#include <tuple>

namespace Platform::UI {
class Button;
class Image;
} // namespace Platform::UI

namespace Zumbrat {

class SettingsCheckBox : public Platform::Behaviour {
public:
    static constexpr float Duration = 0.25f;

    PlainButton Button;
    // The background's colour (white when on).
    Platform::Color BG{1.0f, 1.0f, 1.0f, 1.0f};
    Platform::Ref<Platform::UI::RectTransform> Tumbler;
    Platform::Color NotActiveColor{0.55f, 0.55f, 0.6f, 1.0f};
    Platform::Ref<Platform::UI::RectTransform> RightPoint;
    Platform::Ref<Platform::UI::RectTransform> LeftPoint;
    // The canvas controls (from the template).
    Platform::Ref<Platform::UI::Button> ButtonControl;
    Platform::Ref<Platform::UI::Image> BGImage;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"Button", &SettingsCheckBox::ButtonControl},
        Platform::Field{"BG", &SettingsCheckBox::BGImage},
        Platform::Field{"Tumbler", &SettingsCheckBox::Tumbler},
        Platform::Field{"NotActiveColor", &SettingsCheckBox::NotActiveColor},
        Platform::Field{"RightPoint", &SettingsCheckBox::RightPoint},
        Platform::Field{"LeftPoint", &SettingsCheckBox::LeftPoint},
    };

    // Makes the knob and points the template does not set, and wires the clicks.
    void Awake() override;
    void OnDestroy() override;
    void Init();
    void ClickHandler();
    bool IsActive() const { return _isActive; }

protected:
    // Stores the new state.
    virtual void SetActiveAction(bool aActive) = 0;
    // Reads the stored state into _isActive (the base: on).
    virtual void UpdateActiverState() { _isActive = true; }

    bool _isActive = false;

private:
    void Clicked() { Button.Click(); }
    void SetBG(const Platform::Color& aColor);
    void SetActiveState();
    void SetNoActiveState();
    void Switch(bool aActive);

    Platform::Tween _moveTween;
    Platform::Tween _colorTween;
    bool _listening = false;
};

// The sound switch: enableSounds of the settings box.
class SoundCheckBox : public SettingsCheckBox {
protected:
    void SetActiveAction(bool aActive) override;
    void UpdateActiverState() override;
};

// The vibration switch: enableVibro of the settings box.
class HapticCheckBox : public SettingsCheckBox {
protected:
    void SetActiveAction(bool aActive) override;
    void UpdateActiverState() override;
};

} // namespace Zumbrat
