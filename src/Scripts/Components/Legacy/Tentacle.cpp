/*
 * Simulates a chain of points and hands it to a line renderer. Start sizes the point and velocity
 * arrays from Length; each OnUpdate then pins point 0 and works down the chain, so a point follows
 * its predecessor's position of the same frame. The two arrays must stay equally long, so
 * UpdateLength rebuilds both, and it has to run again after Length changes.
 */
#include "Scripts/Components/Legacy/Tentacle.h"

#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/Time.h"
#include "Platform/Math/Mathf.h"
#include "Platform/Math/QuaternionMath.h"
#include "Platform/Math/VectorMath.h"

#include <cmath>
#include <string>

namespace Zumbrat {

void Tentacle::Start() { UpdateLength(); }

void Tentacle::Update() {
    if (DebugUpdate) OnUpdate();
}

void Tentacle::UpdateLength() {
    // A negative Length counts as 0; cast directly to std::size_t it would become an enormous
    // count.
    const std::size_t count = Length > 0 ? static_cast<std::size_t>(Length) : 0;
    if (LineRenderer) LineRenderer->setPositionCount(static_cast<int>(count));
    SegmentPoses.assign(count, Platform::Vector3(0.0f));
    _sengmentsV.assign(count, Platform::Vector3(0.0f));
}

bool Tentacle::Usable() {
    // Length is tested first, so the cast sees no negative value. The size test catches a Length
    // changed without UpdateLength, which would leave the arrays at the old size.
    const bool usable = Length >= 1 && SegmentPoses.size() == static_cast<std::size_t>(Length) && TargetDir;
    if (!usable && !_warned) {
        _warned = true;
        A::Warning("The tentacle `" + name() + "` needs a Length of at least 1 and a TargetDir; it stays still",
                   "[Tentacle]");
    }
    return usable;
}

void Tentacle::GiveToLine() {
    if (LineRenderer) LineRenderer->SetPositions(SegmentPoses);
}

void Tentacle::OnUpdate() {
    if (!Usable()) return;
    if (WiggleDir) {
        const float angle = WiggleMagnitude * std::sin(static_cast<float>(Platform::Time::time()) * WiggleSpeed);
        WiggleDir->setLocalRotation(Platform::QuaternionMath::Euler(0.0f, angle, 0.0f));
    }
    SegmentPoses[0] = TargetDir->position();
    const Platform::Vector3 step = Platform::VectorMath::Normalized(TargetDir->forward()) * TargetDist;
    const float delta = Platform::Time::deltaTime();
    for (std::size_t i = 1; i < SegmentPoses.size(); ++i) {
        // Each point keeps its own entry in _sengmentsV from frame to frame, and the infinite
        // limit leaves its speed uncapped.
        SegmentPoses[i] = Platform::VectorMath::SmoothDamp(SegmentPoses[i], SegmentPoses[i - 1] + step, _sengmentsV[i],
                                                           _smoothSpeed, Platform::Mathf::Infinity, delta);
    }
    GiveToLine();
}

void Tentacle::UpdadeDistance() {
    if (!Target || !TargetDir) {
        A::Warning("The tentacle `" + name() + "` has no Target or TargetDir to measure", "[Tentacle]");
        return;
    }
    TargetDir->LookAt(*Target);
    // A distance of 50 with the default multiplier of 0.1 spaces neighbouring points 5 apart.
    TargetDist = Platform::VectorMath::Distance(Target->position(), TargetDir->position()) * TargetDistMultiply;
    // OnUpdate damps with this copy, so a changed SmoothSpeed takes effect only at the next call.
    _smoothSpeed = SmoothSpeed;
}

void Tentacle::ResetLine() {
    const Platform::Vector3 own = transform().position();
    for (auto& point : SegmentPoses) point = own;
    GiveToLine();
}

} // namespace Zumbrat
