/*
 * Scatters pooled pick items around an origin in draws spread over time. Initialize must come
 * first, as it stores the origin and owner and totals the weights. Drop sets the timers and the
 * number of draws, then hands the task service a step that returns true when it is finished. Each
 * due draw goes to DropInternal, which picks one entry by weight and places its copies.
 */
#include "Scripts/Components/Health/ItemDropper.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Pools/KivPool.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/Time.h"
#include "Platform/Random/Random.h"
#include "Scripts/Components/PickItems/PickItem.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/Systems/TaskService.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zumbrat {
namespace {
std::shared_ptr<TaskService> FindTaskService() {
    const auto services = Hivekit::Core::KivEngine::Get<Services>();
    return services ? services->Get<TaskService>() : nullptr;
}
} // namespace

void ItemDropper::Initialize(const Platform::Ref<Platform::Transform>& aRoot, Platform::WeakRef<Platform::Object> aOwner) {
    _taskService = FindTaskService(); // none yet in the start scene: looked up again at Drop
    _t = aRoot;
    _owner = aOwner.OwnerWeak().expired() ? Platform::WeakRef<Platform::Object>(aRoot) : aOwner;
    double sum = _weight;
    for (const ItemDrop& item : items)
        if (std::isfinite(item.weight)) sum += item.weight;
    // Summing in double and clamping before the cast keeps huge weights from turning into
    // infinity. The floor of 1 keeps the range of the later draw from shrinking to zero.
    _weight = static_cast<float>(std::clamp(sum, 1.0, static_cast<double>(std::numeric_limits<float>::max())));
}

void ItemDropper::Drop() {
    _timer = dropDelay;
    _dropTimer = dropInverval;
    // The range is taken between the two ends whichever way round they are written.
    const int low = std::min(count.x, count.y);
    const int high = std::max(count.x, count.y);
    // Ends of 2 and 4 are passed as 2 and 5. At the largest int the + 1 would overflow, so that
    // end is passed unchanged.
    _spawnCount = high == std::numeric_limits<int>::max() ? Platform::Random::RangeInt(low, high)
                                                          : Platform::Random::RangeInt(low, high + 1);
    std::shared_ptr<TaskService> service = _taskService.lock();
    if (!service) {
        service = FindTaskService();
        // Held weakly: a later Drop reuses the service while it lives and looks it up again once
        // it is gone.
        _taskService = service;
    }
    if (!service) {
        A::Warning("No task service is running; the items are not dropped", "[ItemDropper]");
        return;
    }
    // The task holds its dropper only through the owner's handle, so it ends with its owner.
    const Platform::WeakRef<Platform::Object> owner = _owner;
    service->Run(
        [this, owner] {
            const Platform::Ref<Platform::Object> alive = owner.Lock();
            if (!alive) return true;
            return DelaedDrop();
        },
        false);
}

bool ItemDropper::DelaedDrop() {
    const float delta = Platform::Time::deltaTime();
    _timer -= delta;
    if (_timer > 0.0f) return false;
    _dropTimer -= delta;
    // The test is strictly below zero: with an interval of 0.5 and steps of 0.25 the timer reads
    // 0.25, 0, -0.25, so the draw comes on the third step. One step makes one draw at most, and
    // the overshoot is not carried over.
    if (_dropTimer < 0.0f) {
        _dropTimer = dropInverval;
        --_spawnCount;
        DropInternal();
    }
    return _spawnCount <= 0;
}

void ItemDropper::DropInternal() {
    const Platform::Ref<Platform::Transform> origin = _t.Lock();
    if (!origin) {
        A::Warning("The item dropper has no drop origin; nothing dropped", "[ItemDropper]");
        return;
    }
    const Platform::Vector3 p = origin->position();
    const float r = Platform::Random::RangeFloat(0.0f, _weight);
    float sum = 0.0f;
    const ItemDrop* chosen = nullptr;
    for (const ItemDrop& item : items) {
        // Entries take consecutive slices: with weights 1 and 3, r = 0.5 falls in [0, 1) and picks
        // the first, r = 2 falls in [1, 4) and picks the second. A zero weight has an empty slice.
        // An r beyond the slices picks nothing, yet the draw is still used up.
        if (sum <= r && r < sum + item.weight) {
            chosen = &item;
            break;
        }
        sum += item.weight;
    }
    if (!chosen) return;
    if (!chosen->itemRef) {
        A::Warning("An item of the dropper has no template; nothing dropped", "[ItemDropper]");
        return;
    }
    for (int i = 0; i < chosen->count; ++i) {
        const float dx = Platform::Random::RangeFloat(-dropRadius, dropRadius);
        const float dz = Platform::Random::RangeFloat(-dropRadius, dropRadius);
        const auto item = Hivekit::Pools::KivPool::Get<PickItem>(chosen->itemRef->rootName());
        // A copy the pool cannot give is skipped, and the remaining ones are still tried.
        if (!item) continue;
        item->Drop({p.x + dx + dropOffset.x, dropOffset.y + 1.0f, p.z + dz + dropOffset.z});
    }
}

} // namespace Zumbrat
