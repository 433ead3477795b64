#pragma once
// Internal: a tween of any value reached through a getter and a setter (a float, a vector, a
// colour). T needs T + T, T - T and T * float, as floats, glm vectors and Platform::Color have.
#include "Platform/Tween/TweenCore.h"

#include <functional>
#include <utility>

namespace Platform::TweenDetail {

template <class T>
class ValueTweenCore final : public TweenCore {
public:
    ValueTweenCore(std::function<T()> aGetter, std::function<void(T)> aSetter, const T& aEndValue)
        : _getter(std::move(aGetter)), _setter(std::move(aSetter)), _endValue(aEndValue) {}

    void ReleaseCallbacks() override {
        TweenCore::ReleaseCallbacks();
        _getter = nullptr;
        _setter = nullptr;
    }

protected:
    bool Startup() override {
        if (!_getter || !_setter) return false;
        _start = _getter();
        _change = relative ? _endValue : _endValue - _start;
        return true;
    }
    void Apply(float aEased, float aIncrements) override { _setter(_start + _change * (aEased + aIncrements)); }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _endValue;
    T _start{};
    T _change{};
};

} // namespace Platform::TweenDetail
