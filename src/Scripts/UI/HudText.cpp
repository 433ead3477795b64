#include "Scripts/UI/HudText.h"

#include "Platform/Text/Format.h"
#include "Platform/Text/NumberFormat.h"

#include <algorithm>

namespace Zumbrat {

std::string HudText::Level(int aLevel) { return Platform::Format("LV.{0}", aLevel); }

std::string HudText::MaxValue(float aValue) { return Platform::ToString(aValue); }

std::string HudText::CurrentValue(float aValue) { return Platform::ToString(aValue, "F0"); }

std::string HudText::Timer(int aSeconds) { return Platform::Format("{0:00}:{1:00}", aSeconds / 60, aSeconds % 60); }

std::string HudText::ItemsCount(int aCount) { return Platform::ToString(aCount); }

std::string HudText::BossHealthPercent(int aHealth, int aFullHealth) {
    // A fight started with no health to take has no share: a health left reads as full, none as
    // empty.
    float percent = aHealth > 0 ? 100.0f : 0.0f;
    if (aFullHealth > 0) percent = static_cast<float>(aHealth) / static_cast<float>(aFullHealth) * 100.0f;
    percent = std::clamp(percent, 0.0f, 100.0f);
    return Platform::ToString(percent, "F2") + "%";
}

std::string HudText::Popup(float aCount) { return "+" + Platform::ToString(aCount, "F2"); }

} // namespace Zumbrat
