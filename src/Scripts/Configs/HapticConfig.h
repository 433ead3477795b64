#pragma once
// HapticTick, HapticBuilder and HapticConfig: timed sequences of haptic patterns. A tick plays
// its pattern, then the sequence waits duration + delay before the next tick.
#include "Scripts/StaticData/HapticKind.h"

#include "Platform/Resources/Asset.h"
#include "Platform/Serialization/Field.h"

#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

namespace Zumbrat {

struct HapticTick {
    HapticKind kind = HapticKind::Simple;
    // 0..1, for Constant and Emphasis.
    float amplitude = 0.0f;
    float frequency = 0.0f;
    // Seconds, 0.02..2: the tick's length (also a Constant pattern's), then the pause after it.
    float duration = 0.02f;
    float delay = 0.02f;
    // Library preset, for Simple.
    int pressetType = 0;
    // Resource path of a haptic clip, for Clip.
    std::string clip;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"kind", &HapticTick::kind},
        Platform::Field{"amplitude", &HapticTick::amplitude},
        Platform::Field{"frequency", &HapticTick::frequency},
        Platform::Field{"duration", &HapticTick::duration},
        Platform::Field{"delay", &HapticTick::delay},
        Platform::Field{"pressetType", &HapticTick::pressetType},
        Platform::Field{"clip", &HapticTick::clip},
    };
};

// Held by value: the sequence player keeps its own copy.
struct HapticBuilder {
    bool isEnabled = false;
    std::vector<HapticTick> ticks;

    std::size_t Length() const { return ticks.size(); }
    // Whole ticks by value.
    HapticTick operator[](std::size_t aIndex) const { return ticks.at(aIndex); }
    void Set(std::size_t aIndex, const HapticTick& aTick) { ticks.at(aIndex) = aTick; }

    static constexpr auto kFields = std::tuple{
        Platform::Field{"isEnabled", &HapticBuilder::isEnabled},
        Platform::Field{"ticks", &HapticBuilder::ticks},
    };
};

class HapticConfig : public Platform::Asset {
public:
    HapticBuilder androidHaptic;
    // Kept for the data files; never read.
    HapticBuilder iOsHaptic;

    // Always the Android builder.
    const HapticBuilder& GetBuilder() const { return androidHaptic; }

    static constexpr auto kFields = std::tuple{
        Platform::Field{"androidHaptic", &HapticConfig::androidHaptic},
        Platform::Field{"iOsHaptic", &HapticConfig::iOsHaptic},
    };
};

} // namespace Zumbrat
