#pragma once
// SettingsView: the settings screen: the version label, the sound and vibration switches, the
// extra-coins button (2000 coins into the real balance per press, as designed; a player keeps
// them) and the close button. Showing it initialises every switch from the settings box, in
// order. Its object comes from the template "UI/SettingsView/SettingsView"; until the template
// carries canvas controls, the view makes its two switches when it wakes and keeps the label as
// text and the buttons as plain buttons.
#include "Scripts/UI/Views/PlainButton.h"
#include "Scripts/UI/Views/SettingsView/SettingsCheckBox.h"
#include "Scripts/UI/Views/ViewBase.h"

#include "Platform/Core/Ref.h"

#include <string>
#include <vector>

namespace Zumbrat {

class SettingsView : public ViewBase {
public:
    // What the extra-coins button adds.
    static constexpr int kCheatMoney = 2000;

    PlainButton CloseButton;
    std::string VersionTest;
    std::vector<Platform::Ref<SettingsCheckBox>> CheckBoxes;
    PlainButton CheatMoneyButton;

    // Makes the switches the template does not list and wires the extra-coins button.
    void Awake() override;
    // The base show, then Init on every switch in order.
    void Show() override;
    void SetVersion(std::string aText) { VersionTest = std::move(aText); }

private:
    void AddCheatMoney();
};

} // namespace Zumbrat
