#pragma once
// LineRendererController: fades a line in or out through its colour gradient (keeping its colour
// keys, with one alpha key, so the whole line has one alpha), and can shrink or grow the line one
// point per frame. The legs do not call it during play; older line scripts use the fade.
//
// The fade's waits are one frame each, and its time advances by the frame delta.
#include "Platform/Core/Ref.h"
#include "Platform/Render/Gradient.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Run.h"
#include "Platform/Serialization/Field.h"

#include <functional>
#include <tuple>

namespace Zumbrat {

class LineRendererController : public Platform::Behaviour {
public:
    using Callback = std::function<void()>;

    // Serialized (content) fields.
    Platform::Ref<Platform::LineRenderer> lineRenderer;
    float Duration = 1.0f;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"lineRenderer", &LineRendererController::lineRenderer},
        Platform::Field{"Duration", &LineRendererController::Duration},
    };

    // Alpha 1 -> 0 over aDuration, then aOnComplete.
    Platform::RunHandle HideLine(float aDuration, Callback aOnComplete = {});
    // Alpha 0 -> 1 over aDuration.
    Platform::RunHandle ShowLine(float aDuration);
    void TestHide() { HideLine(Duration); }
    void TestShow() { ShowLine(Duration); }
    // Takes the own object's line renderer.
    void GetRewfs();
    // aGradient takes the line's colour keys and the single alpha key (aAlpha, time 1), and
    // becomes the line's gradient.
    void SetGradient(Platform::Gradient& aGradient, float aAlpha);

    // One point fewer per frame until the count it started with is used up / aPositions more.
    Platform::RunHandle HideLineRenderer();
    Platform::RunHandle ShowLineRenderer(int aPositions);

    float runningDuration() const { return _duration; }

private:
    Platform::Run SetLineRendererAlpha(float aFrom, float aTo, Callback aOnComplete);
    Platform::Run RemovePoints();
    Platform::Run AddPoints(int aPositions);

    float _duration = 0.0f;
};

} // namespace Zumbrat
