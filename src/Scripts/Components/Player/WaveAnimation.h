#pragma once
// WaveAnimation: the idle sway of a leg line. While CanAnimate, each OnUpdate (the legs call it
// once per frame) lifts every point of the line by _ampl * sin(time * frequency + WaveLength * n
// + LegOffset), lets the amplitude drift between 0.25 * amplitudeY and amplitudeY, and writes
// every point back but the last, so the foot stays planted.
//
// The lift adds to the points as the previous frame left them, so the offsets accumulate: the
// line follows the running sum of the sine terms (its visible swing therefore grows as frames
// get shorter). That is the look the legs were made with, and it is kept.
//
// Creation draws LegOffset (a float in [Value.x, Value.y] truncated toward zero), _ampl
// (amplitudeY times [0, 1]; amplitudeY is still its default then) and _direction (+1 or -1).
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>
#include <vector>

namespace FenwoldGames {

class WaveAnimation : public Platform::Behaviour {
public:
    // Serialized (content) fields.
    bool CanAnimate = false;
    Platform::Ref<Platform::LineRenderer> LineRenderer;
    float amplitudeY = 0.1f;
    float frequency = 1.0f;
    float WaveLength = 1.0f;
    Platform::Vector2 Value{0.0f, 0.0f};
    int CountPointsToWave = 15;    // read by nothing
    Platform::Vector3 Offset{0.0f}; // read by nothing

    static constexpr auto kFields = std::tuple{
        Platform::Field{"CanAnimate", &WaveAnimation::CanAnimate},
        Platform::Field{"LineRenderer", &WaveAnimation::LineRenderer},
        Platform::Field{"amplitudeY", &WaveAnimation::amplitudeY},
        Platform::Field{"frequency", &WaveAnimation::frequency},
        Platform::Field{"WaveLength", &WaveAnimation::WaveLength},
        Platform::Field{"Value", &WaveAnimation::Value},
        Platform::Field{"CountPointsToWave", &WaveAnimation::CountPointsToWave},
        Platform::Field{"Offset", &WaveAnimation::Offset},
    };

    // Drawn at creation.
    int LegOffset = 0;

    void Awake() override;
    void OnUpdate();
    void UpdatePositionsToStop() {}

    // Resamples a polyline to aLength points at equal parameter steps (linear), keeping the
    // first and the last point. Not used in play.
    static std::vector<Platform::Vector3> GetNewLine(const std::vector<Platform::Vector3>& aPoints, int aLength);

    // --- State, for tests. ---
    float amplitude() const { return _ampl; }
    int direction() const { return _direction; }
    void SetAmplitudeState(float aAmplitude, int aDirection) {
        _ampl = aAmplitude;
        _direction = aDirection;
    }

private:
    float _ampl = 0.0f;
    int _direction = 1; // +1 while the amplitude shrinks, -1 while it grows
    std::vector<Platform::Vector3> _buffer; // keeps its capacity between frames
};

} // namespace FenwoldGames
