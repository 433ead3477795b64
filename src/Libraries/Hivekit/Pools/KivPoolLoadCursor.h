#pragma once
// KivPoolLoadCursor: the batch walk the two pool loaders share. It counts the entries of a list
// of presets and registers them with KivPool a batch at a time, preset after preset, entry
// after entry.
//
// Missing presets and presets without entries are passed over (each with an editor warning
// when the walk is reset), so a batch never reads past a preset's end; with no entries at all
// the progress reads 1 (never 0/0) and the first batch already completes the walk.
#include "Libraries/Hivekit/Pools/KivPoolPreset.h"
#include "Libraries/Hivekit/Utils/LogArg.h"
#include "Platform/Core/Ref.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace Hivekit::Pools {

class KivPoolLoadCursor {
public:
    using Presets = std::span<const Platform::Ref<KivPoolPreset>>;

    // Back to the first entry of the first preset; counts the entries of all presets. Warnings
    // name aSender.
    void Reset(Presets aPresets, const Utils::LogArg& aSender);

    // Registers the next aCountPerStep entries (fewer at the end) with KivPool::Add; a count of
    // 0 or less registers one, so the walk always ends.
    void Step(Presets aPresets, std::int32_t aCountPerStep);

    // Entries done / entries in all; 1 when there are none.
    float Progress() const;
    bool IsDone() const { return _current >= _count; }

    std::int32_t Current() const { return _current; }
    std::int32_t Count() const { return _count; }

private:
    std::size_t _currentPoolIndex = 0;
    std::size_t _currentItemIndex = 0;
    std::int32_t _current = 0;
    std::int32_t _count = 0;
};

} // namespace Hivekit::Pools
