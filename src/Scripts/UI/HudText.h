#pragma once
// The texts the gameplay HUD writes, in one place. Numbers are written in the current culture
// (Platform::Culture::Current(), the invariant culture unless set), as the game always did, and
// rounded half away from zero to the digits shown ("F0": 2.5 -> "3"; "F2": 0.125 -> "0.13").
#include <string>

namespace Zumbrat {

class HudText {
public:
    HudText() = delete;

    // "LV.4"
    static std::string Level(int aLevel);
    // The bar's target in the default float form: 12.5 -> "12.5", 100 -> "100".
    static std::string MaxValue(float aValue);
    // The bar's current value without decimals: 2.6 -> "3".
    static std::string CurrentValue(float aValue);
    // Whole minutes and the seconds left, two digits each: 75 -> "01:15".
    static std::string Timer(int aSeconds);
    // "7"
    static std::string ItemsCount(int aCount);
    // aHealth of aFullHealth in percent with two decimals, held to 0..100: (10, 40) -> "25.00%".
    // A full health at or below zero has no share: "100.00%" while health is left, else
    // "0.00%" (never "-Infinity%" or "NaN%").
    static std::string BossHealthPercent(int aHealth, int aFullHealth);
    // The text of a full bar when a fight starts.
    static constexpr const char* kFullBossHealth = "100%";
    // A floating gain: 1.5 -> "+1.50".
    static std::string Popup(float aCount);
};

} // namespace Zumbrat
