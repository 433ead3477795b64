/*
 * Rescales target about point, either at once or over several frames. Both ways multiply the
 * offset from pivot to target by k, the ratio of new to old scale, which is taken from the x
 * components alone. NewScale has to be written before either call, because both read it when they
 * start.
 */
#include "Scripts/Components/Player/ScaleAroundPointJobSystem.h"

#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Math/Mathf.h"

namespace Zumbrat {
namespace {
// The position factor k = new / old scale; a zero old scale has no ray to move along.
bool Factor(float aNew, float aOld, float& aOut) {
    if (aOld == 0.0f) {
        A::Warning("The rescale target has a zero scale: its position is left as it is", "[ScaleAroundPointJobSystem]");
        return false;
    }
    // Growing from scale 2 to 3 gives k = 1.5, so a target 4 units from the pivot ends 6 units
    // from it.
    aOut = aNew / aOld;
    return true;
}
} // namespace

void ScaleAroundPointJobSystem::Start() { InitScale(); }

void ScaleAroundPointJobSystem::InitScale() {
    if (target) InitialScale = target->localScale();
}

void ScaleAroundPointJobSystem::ScaleSmoothly() {
    if (!target || !point) return;
    StartRun(ScaleRun(point->position()));
}

Platform::Run ScaleAroundPointJobSystem::ScaleRun(Platform::Vector3 aPivot) {
    // Only what the run needs is held: the target by handle, the scale asked for by value.
    const Platform::WeakRef<Platform::Transform> targetRef(target);
    const Platform::Vector3 newScale = NewScale;
    const float length = duration;
    Platform::Ref<Platform::Transform> t = targetRef.Lock();
    if (!t) co_return;
    const Platform::Vector3 o = t->localScale();
    const Platform::Vector3 v = t->position() - aPivot;
    float k = 1.0f;
    const bool moves = Factor(newScale.x, o.x, k);
    // The strong reference is dropped before the first wait, so a suspended run does not keep the
    // target alive.
    t.Reset();
    float elapsed = 0.0f;
    while (elapsed < length) {
        elapsed += Platform::Time::deltaTime();
        const float step = Platform::Mathf::Clamp01(length > 0.0f ? elapsed / length : 1.0f);
        if (const Platform::Ref<Platform::Transform> now = targetRef.Lock()) {
            now->setLocalScale(o + (newScale - o) * step);
            if (moves) now->setPosition(aPivot + v + (v * k - v) * step);
        } else {
            co_return;
        }
        co_await Platform::NextFrame{};
    }
    // Writes the exact end pose. With a duration of zero or less the loop is skipped and this is
    // the only write.
    if (const Platform::Ref<Platform::Transform> now = targetRef.Lock()) {
        now->setLocalScale(newScale);
        if (moves) now->setPosition(aPivot + v * k);
    }
}

void ScaleAroundPointJobSystem::ScaleFast() {
    if (!target || !point) return;
    const Platform::Vector3 pivot = point->position();
    const float o = target->localScale().x;
    const Platform::Vector3 v = target->position() - pivot;
    // The pivot, old scale and offset are read before this write: k needs the old scale, and a
    // pivot parented under the target would move with it.
    target->setLocalScale(NewScale);
    float k = 1.0f;
    if (Factor(NewScale.x, o, k)) target->setPosition(pivot + v * k);
}

} // namespace Zumbrat
