/*
 * Implements the handle as a thin layer over the shared core: settings are written straight into
 * its fields, and the core reads them when it is next moved. Each method copes with an empty
 * handle, so queries then give false or 0 and setters just return the handle. SetDelay and
 * SetRelative are ignored once the tween has started, while the other settings can still be
 * changed.
 */
#include "Platform/Tween/Tween.h"

#include "Platform/Math/AnimationCurve.h"
#include "Platform/Tween/TweenCore.h"

#include <memory>

namespace Platform {

bool Tween::IsActive() const { return _core && !_core->killed; }
bool Tween::IsPlaying() const { return IsActive() && !_core->paused; }
bool Tween::IsComplete() const { return _core && _core->completed; }

float Tween::Duration(bool aIncludeLoops) const {
    if (!_core) return 0.0f;
    return static_cast<float>(aIncludeLoops ? _core->BodyDuration() : _core->duration);
}

float Tween::Elapsed() const { return _core && _core->seeked ? static_cast<float>(_core->position) : 0.0f; }

void Tween::Kill(bool aComplete) {
    if (!_core) return;
    // Keep the state alive through its own callbacks even if the last other owner lets go.
    const auto core = _core;
    if (aComplete)
        core->Complete();
    else
        core->Kill();
}

void Tween::Pause() {
    if (_core) _core->paused = true;
}
void Tween::Play() {
    if (_core) _core->paused = false;
}

Tween& Tween::OnComplete(std::function<void()> aCallback) {
    if (_core) {
        // An empty function removes the callback. A set one sits behind a shared_ptr so that
        // Invoke can keep it alive while it replaces itself.
        if (aCallback)
            _core->onComplete = std::make_shared<TweenDetail::Action>(std::move(aCallback));
        else
            _core->onComplete.reset();
    }
    return *this;
}

Tween& Tween::SetEase(Ease aEase) {
    if (_core) {
        _core->ease = aEase;
        // EasedAt prefers a custom ease, so one left here would hide the new choice.
        _core->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(EaseFunction aEase) {
    if (_core) _core->customEase = std::move(aEase);
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& aCurve) {
    if (!_core) return *this;
    auto curve = std::make_shared<const AnimationCurve>(aCurve);
    // With the last key at time 2, progress 0.25 reads the curve at 0.5. A curve without keys is
    // read at 0 throughout.
    const float span = curve->length() > 0 ? curve->keys().back().time : 0.0f;
    return SetEase([curve, span](float aT) { return curve->Evaluate(aT * span); });
}

Tween& Tween::SetDelay(float aSeconds) {
    // Seek subtracts the delay on every move, so changing it after the start would make the
    // running tween jump.
    if (_core && !_core->started) _core->delay = aSeconds > 0.0f ? aSeconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int aLoops, LoopType aLoopType) {
    if (_core) {
        _core->loops = aLoops < 0 ? -1 : (aLoops == 0 ? 1 : aLoops);
        _core->loopType = aLoopType;
    }
    return *this;
}

Tween& Tween::SetRelative(bool aRelative) {
    if (_core && !_core->started) _core->relative = aRelative;
    return *this;
}

Tween& Tween::SetUpdate(bool aIgnoreTimeScale) {
    if (_core) _core->ignoreTimeScale = aIgnoreTimeScale;
    return *this;
}

Tween& Tween::SetLink(const Ref<Object>& aObject) {
    if (_core) _core->link = aObject;
    return *this;
}

} // namespace Platform
