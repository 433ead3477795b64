#pragma once
// SettingsView: the settings screen: the version label, the sound and vibration switches, the
// extra-coins button (2000 coins into the real balance per press, as designed; a player keeps
// them) and the close button. Showing it initialises every switch from the settings box, in
// order. Its object comes from the template "UI/SettingsView/SettingsView", which gives it its
// canvas controls: the close and extra-coins buttons (their clicks press CloseButton and
// CheatMoneyButton), the version label and the two switches. A view made without the template
// makes bare switches when it wakes.
#include "Scripts/UI/Views/PlainButton.h"
#include "Scripts/UI/Views/SettingsView/SettingsCheckBox.h"
#include "Scripts/UI/Views/ViewBase.h"

#include "Platform/Core/Ref.h"
#include "Platform/Serialization/Field.h"

#include <string>
#include <tuple>
#include <vector>

namespace Platform::UI {
class Button;
class Label;
} // namespace Platform::UI

namespace Zumbrat {

class SettingsView : public ViewBase {
public:
    // What the extra-coins button adds.
    static constexpr int kCheatMoney = 2000;

    PlainButton CloseButton;
    std::string VersionTest;
    std::vector<Platform::Ref<SettingsCheckBox>> CheckBoxes;
    PlainButton CheatMoneyButton;
    // The canvas controls (from the template).
    Platform::Ref<Platform::UI::Button> CloseControl;
    Platform::Ref<Platform::UI::Label> VersionLabel;
    Platform::Ref<Platform::UI::Button> CheatMoneyControl;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"CloseButton", &SettingsView::CloseControl},
        Platform::Field{"VersionTest", &SettingsView::VersionLabel},
        Platform::Field{"CheckBoxes", &SettingsView::CheckBoxes},
        Platform::Field{"CheatMoneyButton", &SettingsView::CheatMoneyControl},
    };

    // Makes the switches the template does not list and wires the buttons.
    void Awake() override;
    void OnDestroy() override;
    // The base show, then Init on every switch in order.
    void Show() override;
    void SetVersion(std::string aText);

private:
    void AddCheatMoney();
    void CloseClicked() { CloseButton.Click(); }
    void CheatClicked() { CheatMoneyButton.Click(); }

    bool _listening = false;
};

} // namespace Zumbrat
