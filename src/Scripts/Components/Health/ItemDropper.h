#pragma once
// ItemDropper: scatters pooled pick items around a drop origin over several frames. Drop waits
// dropDelay, then drops every dropInverval (the interval timer must go strictly below 0, so at
// a fixed frame time the interval rounds up to whole frames) until a count drawn in
// count.x..count.y has been dropped; it runs as a task of the task service, which a level unload
// kills. Each drop picks one item by weight (weights below a sum of 1 leave part of the draw
// choosing nothing) and drops that item's count of copies at the origin's X and Z plus a
// scatter within dropRadius, at the height dropOffset.y + 1 whatever the origin's height.
// A plain member of its component, held by value.
#include "Platform/Core/Ref.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"
#include "Scripts/Components/Health/ItemDrop.h"

#include <memory>
#include <tuple>
#include <vector>

namespace Zumbrat {

class TaskService;

class ItemDropper {
public:
    float dropDelay = 1.0f;
    float dropInverval = 0.25f;
    float dropRadius = 1.5f;
    Platform::Vector3 dropOffset{0.0f, 0.0f, 0.0f};
    Platform::Vector2Int count{1, 1};
    std::vector<ItemDrop> items;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"dropDelay", &ItemDropper::dropDelay},
        Platform::Field{"dropInverval", &ItemDropper::dropInverval},
        Platform::Field{"dropRadius", &ItemDropper::dropRadius},
        Platform::Field{"dropOffset", &ItemDropper::dropOffset},
        Platform::Field{"count", &ItemDropper::count},
        Platform::Field{"items", &ItemDropper::items},
    };

    // Takes the task service and the drop origin, and sums the weights (at least 1). aOwner is
    // the component holding this dropper: a running drop ends once it is gone.
    void Initialize(const Platform::Ref<Platform::Transform>& aRoot, Platform::WeakRef<Platform::Object> aOwner = {});
    // Starts a run (a second call during a run starts a second task over the same counters).
    void Drop();
    // One frame of a run; true when it is over.
    bool DelaedDrop();
    // One drop: the weighted choice and its copies.
    void DropInternal();

    float Weight() const { return _weight; }
    int SpawnCount() const { return _spawnCount; }

private:
    float _timer = -1.0f;
    float _dropTimer = 0.0f;
    Platform::WeakRef<Platform::Transform> _t;
    Platform::WeakRef<Platform::Object> _owner;
    std::weak_ptr<TaskService> _taskService;
    float _weight = 0.0f;
    int _spawnCount = 0;
};

} // namespace Zumbrat
