/*
 * Plays the pulse as one sequence of two tweens, out and then back.
 */
#include "Scripts/Components/Player/ModelScaler.h"

#include "Platform/Tween/TransformTweens.h"

namespace Zumbrat {

void ModelScaler::Awake() {
    // The way back ends at this stored scale, so pulses do not drift.
    if (TransformToScale) _startScale = TransformToScale->localScale();
}

void ModelScaler::Animate() {
    if (IsAnimating() || !TransformToScale) return;
    _scaleSeq = Platform::Sequence::Create();
    _scaleSeq.Append(Platform::TweenScale(*TransformToScale, TargetScale, Duration))
        .Append(Platform::TweenScale(*TransformToScale, _startScale, Duration));
}

} // namespace Zumbrat
