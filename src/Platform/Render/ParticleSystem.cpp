#include "Platform/Render/ParticleSystem.h"

#include "Platform/Core/Time.h"
#include "Platform/Scene/GameObject.h"

namespace Platform {

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool aWithChildren, Fn aFn) {
    if (!aWithChildren || !HasGameObject()) {
        aFn(*this);
        return;
    }
    // Includes this one (the walk starts at the own object).
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>())
        if (system) aFn(*system);
}

void ParticleSystem::Play(bool aWithChildren) {
    ForSelfAndChildren(aWithChildren, [](ParticleSystem& p) {
        // Playing an effect that already plays leaves it running from its start.
        if (!p.isPlaying()) p._startTime = Time::time();
        p._playing = true;
        ++p._plays;
    });
}

void ParticleSystem::Stop(bool aWithChildren, ParticleSystemStopBehavior aBehavior) {
    ForSelfAndChildren(aWithChildren, [aBehavior](ParticleSystem& p) {
        p._playing = false;
        ++p._stops;
        if (aBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) ++p._clears;
    });
}

void ParticleSystem::Clear(bool aWithChildren) {
    ForSelfAndChildren(aWithChildren, [](ParticleSystem& p) { ++p._clears; });
}

bool ParticleSystem::isPlaying() const {
    if (!_playing) return false;
    if (main.loop) return true;
    return Time::time() - _startTime < static_cast<double>(main.duration);
}

float ParticleSystem::time() const { return isPlaying() ? static_cast<float>(Time::time() - _startTime) : 0.0f; }

void ParticleSystem::OnDisable() {
    _playing = false;
    ++_clears;
}

} // namespace Platform
