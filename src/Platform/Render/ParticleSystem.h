#pragma once
// ParticleSystem: the play state of a particle effect, without drawing (the effects only start,
// stop and clear their particles and read how long they last). isPlaying holds from Play() until
// Stop(), or, unless looping, until main.duration seconds of scaled game time have passed.
// Play, Stop and Clear also reach the particle systems of the children (active ones) by default.
// Deactivating the object stops and clears it. The call counters are for tests.
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <cstdint>
#include <tuple>

namespace Platform {

enum class ParticleSystemStopBehavior : std::uint8_t { StopEmittingAndClear, StopEmitting };

class ParticleSystem final : public Behaviour {
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        static constexpr auto kFields = std::tuple{
            Field{"duration", &MainModule::duration},
            Field{"loop", &MainModule::loop},
        };
    };
    MainModule main;

    static constexpr auto kFields = std::tuple{Field{"main", &ParticleSystem::main}};

    void Play(bool aWithChildren = true);
    void Stop(bool aWithChildren = true,
              ParticleSystemStopBehavior aBehavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool aWithChildren = true);
    bool isPlaying() const;
    bool isStopped() const { return !isPlaying(); }
    // Scaled seconds since the last Play (0 when not playing).
    float time() const;

    std::uint32_t playCount() const { return _plays; }
    std::uint32_t stopCount() const { return _stops; }
    std::uint32_t clearCount() const { return _clears; }

    void OnDisable() override;

private:
    template <class Fn>
    void ForSelfAndChildren(bool aWithChildren, Fn aFn);

    double _startTime = 0.0;
    bool _playing = false;
    std::uint32_t _plays = 0;
    std::uint32_t _stops = 0;
    std::uint32_t _clears = 0;
};

} // namespace Platform
