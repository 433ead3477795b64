#include "Libraries/Hivekit/Pools/KivPoolLoadCursor.h"

#include "Libraries/Hivekit/Pools/KivPool.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Text/Format.h"

#include <algorithm>

namespace Hivekit::Pools {

void KivPoolLoadCursor::Reset(Presets aPresets, const Utils::LogArg& aSender) {
    _current = 0;
    _currentPoolIndex = 0;
    _currentItemIndex = 0;
    _count = 0;
    for (std::size_t i = 0; i < aPresets.size(); ++i) {
        const auto& preset = aPresets[i];
        if (!preset) {
            A::Editor::Warning(Platform::Format("Pool preset #{0} is missing; skipped.", i), aSender);
        } else if (preset->items.empty()) {
            A::Editor::Warning("Pool preset `" + preset->name() + "` has no entries; skipped.", aSender);
        } else {
            _count += static_cast<std::int32_t>(preset->items.size());
        }
    }
}

void KivPoolLoadCursor::Step(Presets aPresets, std::int32_t aCountPerStep) {
    // A batch of 0 or less would never finish the walk: each step registers at least one entry.
    // The remainder is taken first, so a huge batch cannot overflow the sum.
    const std::int32_t remaining = _count - _current;
    const std::int32_t n = std::min(std::max(aCountPerStep, std::int32_t{1}), remaining);
    for (std::int32_t i = 0; i < n; ++i) {
        // Pass over missing and exhausted presets; a loop, so several empty ones in a row are
        // passed over too.
        while (_currentPoolIndex < aPresets.size() &&
               (!aPresets[_currentPoolIndex] || _currentItemIndex >= aPresets[_currentPoolIndex]->items.size())) {
            ++_currentPoolIndex;
            _currentItemIndex = 0;
        }
        if (_currentPoolIndex >= aPresets.size()) {
            // The list shrank under the walk: nothing is left to register.
            _current = _count;
            return;
        }
        // A copy: registering may load resources or run handlers that touch the preset.
        const KivPoolPreset::Item item = aPresets[_currentPoolIndex]->items[_currentItemIndex];
        KivPool::Add(item);
        ++_currentItemIndex;
        ++_current;
    }
}

float KivPoolLoadCursor::Progress() const {
    if (_count <= 0) return 1.0f;
    return static_cast<float>(_current) / static_cast<float>(_count);
}

} // namespace Hivekit::Pools
