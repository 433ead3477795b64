#include "Scripts/UI/HudText.h"

#include "Platform/Text/Format.h"
#include "Platform/Text/NumberFormat.h"

#include <algorithm>
#include <charconv>

namespace Zumbrat {

std::string HudText::Level(int aLevel) { return Platform::Format("LV.{0}", aLevel); }

std::string HudText::MaxValue(float aValue) { return Platform::ToString(aValue); }

std::string HudText::CurrentValue(float aValue) { return Platform::ToString(aValue, "F0"); }

std::string HudText::Timer(int aSeconds) {
    // The HUD shows it every second of play: written straight into a short string (kept inside
    // the string itself, no heap block) rather than through the general formatter, which
    // allocates for its arguments. A negative time keeps the formatter's own reading.
    if (aSeconds < 0) return Platform::Format("{0:00}:{1:00}", aSeconds / 60, aSeconds % 60);
    char text[16];
    char* end = text;
    const auto twoDigits = [&text, &end](int aValue) {
        if (aValue < 10) *end++ = '0';
        end = std::to_chars(end, text + sizeof text, aValue).ptr;
    };
    twoDigits(aSeconds / 60);
    *end++ = ':';
    twoDigits(aSeconds % 60);
    return std::string(text, end);
}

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
