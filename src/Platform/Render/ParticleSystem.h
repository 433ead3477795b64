#pragma once
// ParticleSystem: a small CPU particle emitter that draws each live particle as a coloured
// primitive mesh (a sphere by default) fading out toward the end of its life.
//
// Play state: emitting holds from Play() until Stop(), or, unless looping, until main.duration
// seconds of scaled game time have passed. isPlaying() holds while emitting or while particles
// emitted earlier are still alive, so a stopped effect lets its particles finish; Clear removes
// them at once. Play, Stop and Clear also reach the particle systems of the children by default.
// Deactivating the object or disabling the component stops and clears it. The call counters are for tests.
//
// Emission: emission.burstCount particles when playing starts, then emission.rateOverTime per
// second (fractions carry over between frames). Particles live main.startLifetime seconds in
// world space, start at main.startSpeed along a direction the shape picks, fall with
// main.gravityModifier x 9.81 m/s^2, and never exceed main.maxParticles. Random draws come from
// Platform::Random, so a scripted source makes the emitter deterministic.
//
// The emitter is a Renderer, so the scene submits it with the other renderers; its material
// colour (or the property block's "_Color") tints startColor. The particle pool is reserved to
// maxParticles when playing starts, so a running effect allocates nothing per frame.
// Both emission counts default to zero: an effect only emits what its data asks for.
#include "Platform/Math/Vector.h"
#include "Platform/Render/RenderHandles.h"
#include "Platform/Render/Renderer.h"
#include "Platform/Serialization/EnumNames.h"
#include "Platform/Serialization/Field.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace Platform {

enum class ParticleSystemStopBehavior : std::uint8_t { StopEmittingAndClear, StopEmitting };

// Sphere: from inside a ball of `radius`, moving outward. Cone: from a disc of `radius` facing the
// object's forward (+Z), spreading up to `angle` degrees from it at the rim.
enum class ParticleSystemShapeType : std::uint8_t { Sphere, Cone };

template <>
struct EnumNames<ParticleSystemShapeType> {
    static constexpr std::array<std::pair<ParticleSystemShapeType, std::string_view>, 2> values{
        {{ParticleSystemShapeType::Sphere, "Sphere"}, {ParticleSystemShapeType::Cone, "Cone"}}};
};

class ParticleSystem final : public Renderer {
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
        float gravityModifier = 0.0f;
        int maxParticles = 1000;
        static constexpr auto kFields = std::tuple{
            Field{"duration", &MainModule::duration},
            Field{"loop", &MainModule::loop},
            Field{"startLifetime", &MainModule::startLifetime},
            Field{"startSpeed", &MainModule::startSpeed},
            Field{"startSize", &MainModule::startSize},
            Field{"startColor", &MainModule::startColor},
            Field{"gravityModifier", &MainModule::gravityModifier},
            Field{"maxParticles", &MainModule::maxParticles},
        };
    };
    struct EmissionModule {
        float rateOverTime = 0.0f; // particles per second while emitting
        int burstCount = 0;        // particles at the start of playing
        static constexpr auto kFields = std::tuple{
            Field{"rateOverTime", &EmissionModule::rateOverTime},
            Field{"burstCount", &EmissionModule::burstCount},
        };
    };
    struct ShapeModule {
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1.0f;
        float angle = 25.0f; // degrees, cone only
        static constexpr auto kFields = std::tuple{
            Field{"shapeType", &ShapeModule::shapeType},
            Field{"radius", &ShapeModule::radius},
            Field{"angle", &ShapeModule::angle},
        };
    };
    // One live particle, world space.
    struct Particle {
        Vector3 position{0.0f};
        Vector3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        Color color{1.0f, 1.0f, 1.0f, 1.0f};
    };

    static constexpr float kGravity = 9.81f;

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    PrimitiveShape particleMesh = PrimitiveShape::Sphere;

    static constexpr auto kFields = std::tuple{
        Field{"main", &ParticleSystem::main},
        Field{"emission", &ParticleSystem::emission},
        Field{"shape", &ParticleSystem::shape},
    };

    void Play(bool aWithChildren = true);
    void Stop(bool aWithChildren = true,
              ParticleSystemStopBehavior aBehavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool aWithChildren = true);
    // Emits aCount particles now (capped by maxParticles), playing or not.
    void Emit(int aCount);
    bool isPlaying() const;
    bool isEmitting() const;
    bool isStopped() const { return !isPlaying(); }
    // Scaled seconds since the last Play while emitting (0 otherwise).
    float time() const;

    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }

    std::uint32_t playCount() const { return _plays; }
    std::uint32_t stopCount() const { return _stops; }
    std::uint32_t clearCount() const { return _clears; }

    // Ages, moves and retires the particles, then emits this frame's share.
    void Update() override;
    void Submit(IRenderer& aRenderer) override;

protected:
    void OnRendererDisable() override;

private:
    template <class Fn>
    void ForSelfAndChildren(bool aWithChildren, Fn aFn);
    void ClearParticles();
    void Spawn();
    std::size_t Capacity() const;

    std::vector<Particle> _particles; // the pool: reserved to maxParticles, never grown per frame
    double _startTime = 0.0;
    float _emitCarry = 0.0f; // fractional particles owed to the next frame
    bool _playing = false;
    std::uint32_t _plays = 0;
    std::uint32_t _stops = 0;
    std::uint32_t _clears = 0;
};

} // namespace Platform

