/*
 * Sways a leg line by adding sine offsets to the points read back from its LineRenderer, and
 * resamples polylines in a separate static helper. Awake draws the phase, amplitude and drift
 * direction; OnUpdate applies them, then adjusts the amplitude for the next frame.
 */
#include "Scripts/Components/Player/WaveAnimation.h"

#include "Platform/Core/Time.h"
#include "Platform/Random/Random.h"

#include <algorithm>
#include <cmath>

namespace FenwoldGames {

void WaveAnimation::Awake() {
    const float offset = Platform::Random::Range(Value.x, Value.y);
    // Truncation toward zero; a value outside int's range (or NaN) must not reach the conversion.
    LegOffset = std::isfinite(offset) ? static_cast<int>(std::clamp(offset, -1.0e9f, 1.0e9f)) : 0;
    _ampl = amplitudeY * Platform::Random::Value();
    // The integer range excludes its upper end, so the draw is -1 or 0 and gives direction 1 or
    // -1.
    _direction = Platform::Random::Range(-1, 1) == -1 ? 1 : -1;
}

void WaveAnimation::OnUpdate() {
    if (!CanAnimate || !LineRenderer) return;
    const int count = LineRenderer->positionCount();
    // Also guarantees at least one point, so the size() - 1 in the final write cannot wrap around.
    if (count <= 0) return;
    _buffer.resize(static_cast<std::size_t>(count));
    LineRenderer->GetPositions(_buffer);

    const float time = static_cast<float>(Platform::Time::time());
    for (int n = count - 1; n >= 0; --n) {
        _buffer[static_cast<std::size_t>(n)].y +=
            _ampl * std::sin(time * frequency + WaveLength * static_cast<float>(n) + static_cast<float>(LegOffset));
    }

    _ampl -= 0.001f * Platform::Time::deltaTime() * static_cast<float>(_direction);
    // With the default amplitudeY of 0.1 the limits are 0.025 and 0.1. A starting amplitude drawn
    // below the lower limit is turned toward growth on the first update.
    if (_ampl < 0.25f * amplitudeY || _ampl > amplitudeY) _direction = _ampl > amplitudeY ? 1 : -1;

    // Every point but the last: the foot keeps its position.
    LineRenderer->SetPositions(std::span<const Platform::Vector3>(_buffer.data(), _buffer.size() - 1));
}

std::vector<Platform::Vector3> WaveAnimation::GetNewLine(const std::vector<Platform::Vector3>& aPoints, int aLength) {
    std::vector<Platform::Vector3> out;
    if (aLength <= 0 || aPoints.empty()) return out;
    out.resize(static_cast<std::size_t>(aLength));
    // These cases would divide by zero or leave no segment to interpolate, so they are filled
    // directly.
    if (aLength == 1 || aPoints.size() == 1) {
        std::fill(out.begin(), out.end(), aPoints.front());
        if (aLength > 1) out.back() = aPoints.back();
        return out;
    }
    const float segments = static_cast<float>(aPoints.size() - 1);
    for (int i = 0; i < aLength; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(aLength - 1) * segments;
        // Resampling 3 points to 5 gives t = 0, 0.5, 1, 1.5, 2. The cap turns the last into index
        // 1 with f = 1, which keeps index + 1 inside aPoints.
        const auto index = std::min(static_cast<std::size_t>(t), aPoints.size() - 2);
        const float f = t - static_cast<float>(index);
        out[static_cast<std::size_t>(i)] = aPoints[index] + f * (aPoints[index + 1] - aPoints[index]);
    }
    out.front() = aPoints.front();
    out.back() = aPoints.back();
    return out;
}

} // namespace FenwoldGames
