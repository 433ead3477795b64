#pragma once
// SettingsCheckBox: an animated on/off switch of the settings screen bound to one field of the
// settings box. Init reads the stored state and applies it through the same steps as a click, so
// every opening animates each switch to its stored place and writes the box once per switch
// (with unchanged values), as designed. Switching kills both running tweens, moves the knob to
// the right (on) or left (off) point in 0.25 s and fades the background to white or
// NotActiveColor in 0.25 s, both with the default ease, then stores the new state.
//
// Until the template carries canvas controls, the knob and its two points are plain transforms
// made under the switch, the background is a colour value and the button a plain button.
#include "Scripts/UI/Views/PlainButton.h"

#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tween.h"

namespace Zumbrat {

class SettingsCheckBox : public Platform::Behaviour {
public:
    static constexpr float Duration = 0.25f;

    PlainButton Button;
    // The background's colour (white when on).
    Platform::Color BG{1.0f, 1.0f, 1.0f, 1.0f};
    Platform::Ref<Platform::Transform> Tumbler;
    Platform::Color NotActiveColor{0.55f, 0.55f, 0.6f, 1.0f};
    Platform::Ref<Platform::Transform> RightPoint;
    Platform::Ref<Platform::Transform> LeftPoint;

    // Makes the knob and points the template does not set, and wires the click.
    void Awake() override;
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
    void SetActiveState();
    void SetNoActiveState();
    void Switch(bool aActive);

    Platform::Tween _moveTween;
    Platform::Tween _colorTween;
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
