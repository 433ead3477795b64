#pragma once
// A test source that returns queued values in order: ScriptedRandom({0.5f, 1.0f}).
// When the queue runs dry it repeats its fallback value (0 unless set), so a test that draws
// more than it scripted still behaves predictably. InitState is recorded, not acted on.
#include "Platform/Random/IRandomSource.h"

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <vector>

namespace Platform {

class ScriptedRandom final : public IRandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<float> aValues) : _queue(aValues) {}

    void Push(float aValue) { _queue.push_back(aValue); }
    void Push(std::initializer_list<float> aValues) { _queue.insert(_queue.end(), aValues); }
    void SetFallback(float aValue) { _fallback = aValue; }

    float Value() override {
        ++_draws;
        if (_queue.empty()) return _fallback;
        const float v = _queue.front();
        _queue.pop_front();
        return v;
    }
    void InitState(std::int32_t aSeed) override { _seeds.push_back(aSeed); }

    std::size_t Draws() const { return _draws; }
    std::size_t Remaining() const { return _queue.size(); }
    const std::vector<std::int32_t>& Seeds() const { return _seeds; }

private:
    std::deque<float> _queue;
    float _fallback = 0.0f;
    std::size_t _draws = 0;
    std::vector<std::int32_t> _seeds;
};

} // namespace Platform
