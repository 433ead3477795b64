/*
 * Runs fades and point changes as coroutines that take one step per frame. The fades hand their
 * length over through _duration and write the line's gradient at each step, while the point runs
 * change only its point count.
 */
#include "Scripts/Components/Player/LineRendererController.h"

#include "Platform/Core/Time.h"
#include "Platform/Math/Mathf.h"

namespace Zumbrat {

Platform::RunHandle LineRendererController::HideLine(float aDuration, Callback aOnComplete) {
    _duration = aDuration;
    return StartRun(SetLineRendererAlpha(1.0f, 0.0f, std::move(aOnComplete)));
}

Platform::RunHandle LineRendererController::ShowLine(float aDuration) {
    _duration = aDuration;
    return StartRun(SetLineRendererAlpha(0.0f, 1.0f, {}));
}

void LineRendererController::GetRewfs() { lineRenderer = GetComponent<Platform::LineRenderer>(); }

void LineRendererController::SetGradient(Platform::Gradient& aGradient, float aAlpha) {
    if (!lineRenderer) return;
    const Platform::GradientAlphaKey alpha{aAlpha, 1.0f};
    // The colour keys come from the line's current gradient, so only the alpha changes.
    aGradient.SetKeys(lineRenderer->colorGradient.colorKeys(), std::span<const Platform::GradientAlphaKey>(&alpha, 1));
    lineRenderer->colorGradient = aGradient;
}

Platform::Run LineRendererController::SetLineRendererAlpha(float aFrom, float aTo, Callback aOnComplete) {
    Platform::Gradient gradient;
    // Once copied, a later fade that changes _duration does not alter this one.
    const float d = _duration;
    float elapsed = 0.0f;
    // d > elapsed keeps the division safe: a duration of 0 or less (or NaN) skips straight to the end.
    while (d > elapsed) {
        // Fading 1 to 0 with d = 1 and elapsed = 0.25 gives 1 + 0.25 * -1 = 0.75.
        SetGradient(gradient, aFrom + Platform::Mathf::Clamp01(elapsed / d) * (aTo - aFrom));
        elapsed += Platform::Time::deltaTime();
        co_await Platform::NextFrame{};
    }
    // The loop ends without writing the final alpha, so it is set here exactly.
    SetGradient(gradient, aTo);
    if (aOnComplete) aOnComplete();
}

Platform::RunHandle LineRendererController::HideLineRenderer() { return StartRun(RemovePoints()); }

Platform::RunHandle LineRendererController::ShowLineRenderer(int aPositions) { return StartRun(AddPoints(aPositions)); }

Platform::Run LineRendererController::RemovePoints() {
    if (!lineRenderer) co_return;
    const int count = lineRenderer->positionCount();
    // The line is tested again after each wait, as it may be gone by then.
    for (int i = 0; i < count && lineRenderer; ++i) {
        lineRenderer->setPositionCount(lineRenderer->positionCount() - 1);
        co_await Platform::NextFrame{};
    }
}

Platform::Run LineRendererController::AddPoints(int aPositions) {
    for (int i = 0; i < aPositions && lineRenderer; ++i) {
        // A zero or negative aPositions adds nothing.
        lineRenderer->setPositionCount(lineRenderer->positionCount() + 1);
        co_await Platform::NextFrame{};
    }
}

} // namespace Zumbrat
