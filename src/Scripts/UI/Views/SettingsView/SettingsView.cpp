/*
 * Connects the settings screen's canvas controls to what they do. A canvas click presses the
 * view's own plain button, and for the extra coins that button's handler asks the wallet service
 * to add them. Awake attaches the canvas listeners and OnDestroy detaches the same ones, so the
 * two must stay matched.
 */
#include "Scripts/UI/Views/SettingsView/SettingsView.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/Systems/WalletService.h"

namespace Zumbrat {

namespace {

template <class T>
Platform::Ref<SettingsCheckBox> MakeSwitch(Platform::Transform& aParent, const char* aName) {
    const auto object = Platform::GameObject::Create(aName);
    object->transform().SetParent(&aParent, false);
    return object->AddComponent<T>();
}

} // namespace

void SettingsView::Awake() {
    // Bare switches are made only for an empty list; a template that lists even one switch gets
    // none added.
    if (CheckBoxes.empty()) {
        CheckBoxes.push_back(MakeSwitch<SoundCheckBox>(transform(), "SoundCheckBox"));
        CheckBoxes.push_back(MakeSwitch<HapticCheckBox>(transform(), "HapticCheckBox"));
    }
    CheatMoneyButton.onClick.Add(this, &SettingsView::AddCheatMoney);
    if (CloseControl) CloseControl->onClick.AddListener(this, &SettingsView::CloseClicked);
    if (CheatMoneyControl) CheatMoneyControl->onClick.AddListener(this, &SettingsView::CheatClicked);
    _listening = true;
}

void SettingsView::OnDestroy() {
    // The flag is set at the end of Awake, so a view that never woke has nothing to detach.
    if (!_listening) return;
    if (CloseControl) CloseControl->onClick.RemoveListener(this, &SettingsView::CloseClicked);
    if (CheatMoneyControl) CheatMoneyControl->onClick.RemoveListener(this, &SettingsView::CheatClicked);
    _listening = false;
}

void SettingsView::SetVersion(std::string aText) {
    VersionTest = std::move(aText);
    if (VersionLabel) VersionLabel->setText(VersionTest);
}

void SettingsView::Show() {
    ViewBase::Show();
    for (const auto& box : CheckBoxes)
        if (box) box->Init();
}

void SettingsView::AddCheatMoney() {
    // Without the services or the wallet a press does nothing.
    const auto services = Hivekit::Core::KivEngine::Get<Services>();
    if (const auto wallet = services ? services->Get<WalletService>() : nullptr) wallet->AddCheatMoney(kCheatMoney);
}

} // namespace Zumbrat
