/*
 * Plays a pooled one-shot particle effect and keeps the flags that decide whether a Play may start
 * it anew. Awake collects the sibling components and hooks the pool events, so it must run before
 * a Play, which uses the cached transform unchecked. Taking the object from its pool registers its
 * entity with the engine, and returning it removes the entity again.
 */
#include "Scripts/Components/Feedback/InstantEffect.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Scene/GameObject.h"

namespace Zumbrat {
namespace {
// A component already on the object is reused with its settings; one is added just when the lookup
// finds none.
template <class T>
Platform::Ref<T> Require(Platform::GameObject& aObject) {
    Platform::Ref<T> found = aObject.GetComponent<T>();
    return found ? found : aObject.AddComponent<T>();
}
} // namespace

void InstantEffect::Awake() {
    Platform::GameObject& object = gameObject();
    _poolable = Require<Hivekit::Pools::KivPoolable>(object);
    _poolable->EventExtractedFromPool.Add(this, &InstantEffect::ExtractedFromPoolHandler);
    _poolable->EventPlacedToPool.Add(this, &InstantEffect::ReturnedToPoolHandler);
    _t = Platform::RefTo(transform());
    _entity = Require<Hivekit::Core::KivEntity>(object);
    _particles = object.GetComponent<Platform::ParticleSystem>();
    if (!_particles) A::Warning("The effect `" + object.name() + "` has no particle system", "[InstantEffect]");
}

void InstantEffect::OnDestroy() {
    if (_poolable) {
        _poolable->EventExtractedFromPool.Remove(this, &InstantEffect::ExtractedFromPoolHandler);
        _poolable->EventPlacedToPool.Remove(this, &InstantEffect::ReturnedToPoolHandler);
    }
}

void InstantEffect::Play(const Platform::Vector3& aPosition) {
    _t->setPosition(aPosition);
    StartPlaying();
}

void InstantEffect::Play(const Platform::Vector3& aPosition, const Platform::Vector3& aForward) {
    _t->setPosition(aPosition);
    _t->setForward(aForward);
    StartPlaying();
}

void InstantEffect::StartPlaying() {
    if (_isPlaying) return; // a playing effect is only moved; its time is not renewed
    // A 2 s particle system with 0.5 s extra gives 2.5 s; without a particle system the effect
    // still lasts extraDuration.
    _duration = (_particles ? _particles->main.duration : 0.0f) + extraDuration;
    if (_particles) _particles->Play();
    _isStopped = false;
    _isPlaying = true;
}

void InstantEffect::Stop() {
    if (!_isPlaying) return;
    if (_particles) _particles->Stop();
    _duration = 0.0f;
    _isStopped = true;
    // Until this is cleared StartPlaying returns early, so a restart needs a Stop first.
    _isPlaying = false;
}

void InstantEffect::ExtractedFromPoolHandler() { Hivekit::Core::KivEngine::AddEntity(_entity); }

void InstantEffect::ReturnedToPoolHandler() { Hivekit::Core::KivEngine::RemoveEntity(_entity); }

} // namespace Zumbrat
