/*
 * Runs an on/off switch whose state changes at once while its picture catches up. A canvas click
 * goes through Clicked to the logical Button, then to ClickHandler, which picks the opposite
 * state; Init picks the stored one. Both end in Switch, which replaces the running tweens, updates
 * the flag and lets the subclass save it. The subclasses differ only in the field they read and
 * write. Awake must come before Init, since it makes the knob and points that Switch moves.
 */
#include "Scripts/UI/Views/SettingsView/SettingsCheckBox.h"

#include "Platform/Core/WeakRef.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Scripts/Data/SaveBoxLoader.h"

namespace Zumbrat {

namespace {

// The x offset is relative to the parent, so the fallback points sit 40 units apart, at -20 and
// 20, and the fallback knob starts on the left, in the off place.
Platform::Ref<Platform::UI::RectTransform> MakePoint(Platform::Transform& aParent, const char* aName, float aX) {
    const auto object = Platform::GameObject::Create(aName);
    object->transform().SetParent(&aParent, false);
    auto rect = object->AddComponent<Platform::UI::RectTransform>();
    rect->setAnchoredPosition({aX, 0.0f});
    return rect;
}

} // namespace

void SettingsCheckBox::Awake() {
    if (!LeftPoint) LeftPoint = MakePoint(transform(), "LeftPoint", -20.0f);
    if (!RightPoint) RightPoint = MakePoint(transform(), "RightPoint", 20.0f);
    if (!Tumbler) Tumbler = MakePoint(transform(), "Tumbler", -20.0f);
    // Added whether or not there is a canvas button, so a switch without one can still be pressed
    // through Button.
    Button.onClick.Add(this, &SettingsCheckBox::ClickHandler);
    if (ButtonControl) {
        ButtonControl->onClick.AddListener(this, &SettingsCheckBox::Clicked);
        _listening = true;
    }
}

void SettingsCheckBox::OnDestroy() {
    if (_listening && ButtonControl) ButtonControl->onClick.RemoveListener(this, &SettingsCheckBox::Clicked);
    _listening = false;
}

void SettingsCheckBox::SetBG(const Platform::Color& aColor) {
    // The value is kept apart from the image because the colour tween reads its start from BG; it
    // also lets the fade run without an image.
    BG = aColor;
    if (BGImage) BGImage->setColor(aColor);
}

void SettingsCheckBox::Init() {
    // The stored state has to be read first, as the branch below depends on it.
    UpdateActiverState();
    if (_isActive) {
        SetActiveState();
    } else {
        SetNoActiveState();
    }
}

void SettingsCheckBox::ClickHandler() {
    // _isActive already holds the target of a move in progress, so a second click during the
    // animation turns the switch back rather than repeating the first.
    if (_isActive) {
        SetNoActiveState();
    } else {
        SetActiveState();
    }
}

void SettingsCheckBox::SetActiveState() { Switch(true); }

void SettingsCheckBox::SetNoActiveState() { Switch(false); }

void SettingsCheckBox::Switch(bool aActive) {
    // A finished tween's handle is safe to kill.
    _moveTween.Kill();
    // Both old tweens end before new ones start; otherwise two tweens with different targets would
    // write the same position or colour each frame.
    _colorTween.Kill();
    const auto& point = aActive ? RightPoint : LeftPoint;
    const Platform::WeakRef<SettingsCheckBox> self(Platform::RefTo(this));
    if (Tumbler && point) {
        const Platform::WeakRef<Platform::UI::RectTransform> knob(Tumbler);
        // The start is read from the knob's current position, so a switch reversed halfway turns
        // back from there, still taking the full 0.25 s. The target is the point's position at
        // this moment; moving the point later does not redirect the tween.
        _moveTween = Platform::Tweens::To<Platform::Vector3>(
                         [knob] {
                             const auto k = knob.Lock();
                             return k ? k->position() : Platform::Vector3(0.0f);
                         },
                         [knob](Platform::Vector3 aPosition) {
                             if (const auto k = knob.Lock()) k->setPosition(aPosition);
                         },
                         point->position(), Duration)
                         .SetLink(Platform::RefTo(Tumbler->gameObject()));
    }
    // Each step goes through SetBG, which keeps the BG value and the image equal. BG starts white,
    // so a first Init to off fades from white to NotActiveColor.
    _colorTween = Platform::Tweens::To<Platform::Color>(
                      [self] {
                          const auto box = self.Lock();
                          return box ? box->BG : Platform::Color{};
                      },
                      [self](Platform::Color aColor) {
                          if (const auto box = self.Lock()) box->SetBG(aColor);
                      },
                      aActive ? Platform::Color{1.0f, 1.0f, 1.0f, 1.0f} : NotActiveColor, Duration)
                      .SetLink(Platform::RefTo(gameObject()));
    // State and storage change right away, without waiting for the tweens, so killing an animation
    // never loses the choice.
    _isActive = aActive;
    SetActiveAction(aActive);
}

void SoundCheckBox::UpdateActiverState() { _isActive = SaveBoxLoader::Load().enableSounds; }

void SoundCheckBox::SetActiveAction(bool aActive) {
    // Only this one field is changed before the whole box is written, so the other settings go
    // back as they were loaded.
    SaveBox& box = SaveBoxLoader::Load();
    box.enableSounds = aActive;
    SaveBoxLoader::Write(box);
    _isActive = aActive;
}

// Called by Init before it picks a side, so the switch follows the stored value and not the flag's
// default of false.
void HapticCheckBox::UpdateActiverState() { _isActive = SaveBoxLoader::Load().enableVibro; }

void HapticCheckBox::SetActiveAction(bool aActive) {
    SaveBox& box = SaveBoxLoader::Load();
    box.enableVibro = aActive;
    SaveBoxLoader::Write(box);
    // Switch has already set the same value; repeating it keeps flag and box equal if this is
    // called on its own.
    _isActive = aActive;
}

} // namespace Zumbrat
