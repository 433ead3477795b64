#pragma once
// InstantEffect: a one-shot particle effect. Play moves it (even while it plays) and, when it
// is not playing, starts it for the particle system's duration + extraDuration; the lifetime
// system counts that down, stops it and returns it to its pool. The object also carries a
// ParticleSystem, a KivPoolable and a KivEntity; one that lacks the last two gets them.
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Libraries/Hivekit/Pools/KivPoolable.h"
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class InstantEffect : public Platform::Behaviour {
public:
    float extraDuration = 0.0f;

    static constexpr auto kFields = std::tuple{Platform::Field{"extraDuration", &InstantEffect::extraDuration}};

    bool IsPlaying() const { return _isPlaying; }
    bool IsStopped() const { return _isStopped; }
    void SetIsStopped(bool aStopped) { _isStopped = aStopped; }
    float Duration() const { return _duration; }
    void SetDuration(float aDuration) { _duration = aDuration; }

    void Play(const Platform::Vector3& aPosition);
    // Also turns the effect's forward along aForward (world up kept).
    void Play(const Platform::Vector3& aPosition, const Platform::Vector3& aForward);
    void Stop();

    void ExtractedFromPoolHandler();
    void ReturnedToPoolHandler();

    void Awake() override;
    void OnDestroy() override;

private:
    void StartPlaying();

    Platform::Ref<Platform::Transform> _t;
    Platform::Ref<Hivekit::Pools::KivPoolable> _poolable;
    Platform::Ref<Platform::ParticleSystem> _particles;
    Platform::Ref<Hivekit::Core::KivEntity> _entity;
    bool _isStopped = false;
    bool _isPlaying = false;
    float _duration = 0.0f;
};

} // namespace Zumbrat
