#pragma once
// CollectorData: one collector slot. Slots are shared, never copied: the systems hold pointers
// to the collector's own slots and write through them.
#include "Scripts/Components/PickItems/Collector.h"
#include "Scripts/Components/PickItems/Pickable.h"

#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"

namespace Zumbrat {

struct CollectorData {
    CollectorData() = default;
    CollectorData(const CollectorData&) = delete;
    CollectorData& operator=(const CollectorData&) = delete;

    Platform::Ref<Zumbrat::Collector> Collector;
    // The prop this slot works on.
    Platform::Ref<Pickable> Target;
    // Holds a prop, from assignment until it is eaten.
    bool Busy = false;
    // A grab starts in the next collection step.
    bool IsCollectProcess = false;
    // Takes part at all.
    bool Active = false;
    // The prop is being pulled in.
    bool Moving = false;
    float Duration = 0.0f;
    float Timer = 0.0f;
    // Nothing reads it.
    Platform::Vector3 LocalPositionToMove{0.0f};

    bool IsFree() const { return Active && !Busy; }
};

} // namespace Zumbrat
