/*
 * Simulates particles in a dense vector and submits one mesh draw per live particle. Play restarts
 * the clock and spawns the burst; Update ages and moves the pool first, then turns the rate into
 * whole particles through Emit and Spawn, so those first move in the next Update. `_playing` may
 * outlast a one-shot's duration until Update resets it, which is why isEmitting also checks the
 * clock.
 */
#include "Platform/Render/ParticleSystem.h"

#include "Platform/Core/Time.h"
#include "Platform/Random/Random.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Platform {

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool aWithChildren, Fn aFn) {
    // Without a game object there are no children to search, so only this system is reached.
    if (!aWithChildren || !HasGameObject()) {
        aFn(*this);
        return;
    }
    // Includes this one (the walk starts at the own object).
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>())
        if (system) aFn(*system);
}

// A negative maxParticles counts as 0; cast directly, it would become a huge size.
std::size_t ParticleSystem::Capacity() const { return static_cast<std::size_t>(std::max(main.maxParticles, 0)); }

void ParticleSystem::Play(bool aWithChildren) {
    ForSelfAndChildren(aWithChildren, [](ParticleSystem& p) {
        // Counted before the early return, so a call that restarts nothing still shows in
        // playCount.
        ++p._plays;
        // Playing an effect that already emits leaves it running from its start.
        if (p.isEmitting()) return;
        p._startTime = Time::time();
        p._playing = true;
        p._emitCarry = 0.0f;
        // The one allocation: the pool, sized once per play rather than per frame.
        p._particles.reserve(p.Capacity());
        // Particles alive from an earlier play use up room: with maxParticles 100 and 80 alive, a
        // burst of 50 adds 20.
        p.Emit(p.emission.burstCount);
    });
}

void ParticleSystem::Stop(bool aWithChildren, ParticleSystemStopBehavior aBehavior) {
    ForSelfAndChildren(aWithChildren, [aBehavior](ParticleSystem& p) {
        p._playing = false;
        ++p._stops;
        if (aBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.ClearParticles();
    });
}

void ParticleSystem::Clear(bool aWithChildren) {
    ForSelfAndChildren(aWithChildren, [](ParticleSystem& p) { p.ClearParticles(); });
}

void ParticleSystem::ClearParticles() {
    _particles.clear();
    _emitCarry = 0.0f;
    ++_clears;
}

bool ParticleSystem::isEmitting() const {
    if (!_playing) return false;
    if (main.loop) return true;
    return Time::time() - _startTime < static_cast<double>(main.duration);
}

bool ParticleSystem::isPlaying() const { return isEmitting() || !_particles.empty(); }

float ParticleSystem::time() const {
    return isEmitting() ? static_cast<float>(Time::time() - _startTime) : 0.0f;
}

void ParticleSystem::Emit(int aCount) {
    for (int i = 0; i < aCount && _particles.size() < Capacity(); ++i) Spawn();
}

void ParticleSystem::Spawn() {
    Vector3 localPosition{0.0f};
    Vector3 localDirection{0.0f, 0.0f, 1.0f};
    if (shape.shapeType == ParticleSystemShapeType::Sphere) {
        localDirection = Random::onUnitSphere();
        // Position and direction share one random vector, so the particle starts on the line it
        // flies along.
        localPosition = localDirection * (shape.radius * Random::Value());
    } else {
        // A point on the disc; the direction leans out in proportion to its distance from the
        // centre, reaching `angle` at the rim.
        const Vector2 disc = Random::insideUnitCircle();
        localPosition = Vector3{disc.x * shape.radius, disc.y * shape.radius, 0.0f};
        // The clamp stays short of 90 degrees, where the tangent blows up. At 45 degrees spread is
        // 1, so rim point (1, 0) gives (1, 0, 1) before normalising, 45 degrees off forward.
        const float spread = std::tan(glm::radians(std::clamp(shape.angle, 0.0f, 89.0f)));
        localDirection = glm::normalize(Vector3{disc.x * spread, disc.y * spread, 1.0f});
    }
    Particle particle;
    if (HasGameObject()) {
        const Transform& t = transform();
        // Rotation and position apply but the object's scale does not; once spawned, a particle no
        // longer follows the object.
        particle.position = t.position() + t.rotation() * localPosition;
        particle.velocity = t.rotation() * localDirection * main.startSpeed;
    } else {
        particle.position = localPosition;
        particle.velocity = localDirection * main.startSpeed;
    }
    particle.lifetime = main.startLifetime;
    particle.size = main.startSize;
    particle.color = main.startColor;
    _particles.push_back(particle);
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    const Vector3 gravity{0.0f, -kGravity * main.gravityModifier, 0.0f};
    // Swap-remove keeps the pool dense without moving memory.
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle takes this slot and i stays put, so it is aged in this same pass.
            // Pool order is therefore not spawn order.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    // Comes after the loop so that particles of a stopped system still move and expire.
    if (!_playing) return;

    // Only the part of this frame after Play (and, for a one-shot effect, before the end of its
    // duration) emits.
    const double elapsed = Time::time() - _startTime;
    const double end = main.loop ? elapsed : std::min(elapsed, static_cast<double>(main.duration));
    // With duration 1 and dt 0.1, a one-shot at elapsed 1.04 began the frame at 0.94 and emits for
    // 0.06 s. A frame wholly past the end gives a negative span, clamped to 0.
    const double span = std::clamp(end - std::max(elapsed - dt, 0.0), 0.0, static_cast<double>(dt));
    _emitCarry += static_cast<float>(span) * std::max(emission.rateOverTime, 0.0f);
    const float whole = std::floor(_emitCarry);
    // At 25 per second and a span of 0.1 the carry gains 2.5: 2 spawn and 0.5 waits, so the next
    // such frame spawns 3. Whole particles that Emit has no room for are dropped, not owed.
    _emitCarry -= whole;
    Emit(static_cast<int>(whole));
    if (!isEmitting()) _playing = false;
}

void ParticleSystem::Submit(IRenderer& aRenderer) {
    if (_particles.empty()) return;
    MeshDraw draw;
    draw.mesh = aRenderer.Primitive(particleMesh);
    draw.transparent = true; // the fade needs blending
    draw.layers = drawLayers();
    const Vector4 tint = drawColor().ToVector4();
    for (const Particle& p : _particles) {
        // Fades linearly: at age 4 of 5 the factor is 0.2. A zero lifetime gives 0 instead of
        // dividing by zero.
        const float life = p.lifetime > 0.0f ? std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f) : 0.0f;
        draw.model = glm::scale(glm::translate(glm::mat4{1.0f}, p.position), Vector3{p.size});
        draw.color = p.color.ToVector4() * tint;
        draw.color.w *= life;
        aRenderer.SubmitMesh(draw);
    }
}

void ParticleSystem::OnRendererDisable() {
    _playing = false;
    ClearParticles();
}

} // namespace Platform
