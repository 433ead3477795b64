#include "Platform/Render/SceneRenderer.h"

#include "Platform/Core/Context.h"
#include "Platform/Log/Debug.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Render/Light.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/RenderMath.h"
#include "Platform/Render/Renderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace Platform {
namespace {

struct State {
    IRenderer* renderer = nullptr; // non-owning: the backends own it
    SceneRenderer::SizeSource size;
    PlayerLoop::HookId sceneHook = 0;
    PlayerLoop::HookId presentHook = 0;
    bool hooksAdded = false;
    bool inFrame = false;
    float aspect = 1.0f; // of the frame being submitted
    // Where the backend's shadows can fall this frame: casters near this line are kept.
    bool shadows = false;
    glm::vec3 shadowFocus{0.0f};
    glm::vec3 shadowDirection{0.0f, -1.0f, 0.0f};
    float shadowRadius = 0.0f;
    std::vector<Camera*> cameras;     // scratch, capacity kept
    // The frame's draw order, kept between frames and sorted again only when the enabled list,
    // a renderer's material, or a material's queue or transparency changed.
    std::vector<Renderer*> renderers;
    std::uint64_t sortedListVersion = 0;
    std::uint64_t sortedMaterialChanges = 0;
    bool sorted = false;
    // Per slot of the draw order: the renderer's world sphere (centre, radius) and whether it
    // has one (one without is never culled).
    std::vector<glm::vec4> spheres;
    std::vector<std::uint8_t> bounded;
    // (transform, slot) for every slot, by transform: where a changed transform's renderers sit.
    std::vector<std::pair<const Transform*, std::uint32_t>> slotsByTransform;
    // The view volumes of this frame's cameras, as planes (normal.xyz, distance) facing inwards.
    std::vector<std::array<glm::vec4, 6>> frusta; // scratch, capacity kept
};

State& S() { return Context::Current().Get<State>(); }

// Clip-space planes of the camera's view and projection (Gribb and Hartmann), normalised.
std::array<glm::vec4, 6> Frustum(const CameraView& aView, float aAspect) {
    const glm::mat4 m = RenderMath::ProjectionMatrix(aView, aAspect) * RenderMath::ViewMatrix(aView);
    const glm::vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const glm::vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const glm::vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const glm::vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    // Near first: in a view from behind the creature, most of what is culled lies behind it.
    std::array<glm::vec4, 6> planes{row3 + row2, row3 + row0, row3 - row0, row3 - row2, row3 + row1, row3 - row1};
    for (glm::vec4& p : planes) {
        const float length = glm::length(glm::vec3(p));
        // A degenerate plane (zero-sized camera) culls nothing.
        p = length > 0.0f && std::isfinite(length) ? p / length : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    }
    return planes;
}

void SubmitCameras(State& s) {
    s.cameras.clear();
    for (const Ref<Camera>& camera : Camera::allCameras()) {
        if (Camera* c = camera.GetIfAlive(); c && c->HasGameObject()) s.cameras.push_back(c);
    }
    // Insertion sort: stable (equal depths keep enable order), allocation-free, and there are
    // only ever a few cameras.
    for (std::size_t i = 1; i < s.cameras.size(); ++i) {
        Camera* c = s.cameras[i];
        std::size_t j = i;
        for (; j > 0 && s.cameras[j - 1]->depth > c->depth; --j) s.cameras[j] = s.cameras[j - 1];
        s.cameras[j] = c;
    }
    s.frusta.clear();
    s.shadows = false;
    for (Camera* c : s.cameras) {
        const CameraView view = c->View();
        s.renderer->SubmitCamera(view);
        s.frusta.push_back(Frustum(view, s.aspect));
        if (c == s.cameras.front()) s.shadows = s.renderer->ShadowReach(view, s.shadowFocus, s.shadowRadius);
    }
    if (s.shadows) {
        const glm::vec3 direction = s.renderer->Light().direction;
        const float length = glm::length(direction);
        if (length > 0.0f && std::isfinite(length)) s.shadowDirection = direction / length;
        else s.shadows = false;
    }
}

// A sphere is culled when it lies wholly outside every camera's view volume and cannot throw a
// shadow into it; a frame without cameras culls nothing.
bool SphereVisible(const State& s, const glm::vec3& aCenter, float aRadius) {
    if (s.frusta.empty()) return true;
    for (const auto& planes : s.frusta) {
        bool inside = true;
        for (const glm::vec4& p : planes) {
            if (glm::dot(glm::vec3(p), aCenter) + p.w < -aRadius) {
                inside = false;
                break;
            }
        }
        if (inside) return true;
    }
    if (s.shadows) {
        // A caster out of view can still throw its shadow into it.
        const glm::vec3 offset = aCenter - s.shadowFocus;
        const glm::vec3 across = offset - glm::dot(offset, s.shadowDirection) * s.shadowDirection;
        const float reach = s.shadowRadius + aRadius;
        if (glm::dot(across, across) <= reach * reach) return true;
    }
    return false;
}

// The renderer's sphere as it is now, kept at aSlot; a renderer without one is never culled.
void RefreshBounds(State& s, std::size_t aSlot) {
    glm::vec3 center;
    float radius = 0.0f;
    const bool bounded = s.renderers[aSlot]->WorldBounds(center, radius) && std::isfinite(radius);
    s.bounded[aSlot] = bounded ? 1 : 0;
    s.spheres[aSlot] = glm::vec4(center, radius);
}

// True when the order was made again (every slot's bounds are then fresh).
bool SortRenderers(State& s) {
    const std::uint64_t listVersion = Renderer::ListVersion();
    const std::uint64_t materialChanges = Material::DrawOrderChangeCount();
    if (s.sorted && listVersion == s.sortedListVersion && materialChanges == s.sortedMaterialChanges) return false;
    s.renderers.assign(Renderer::Enabled().begin(), Renderer::Enabled().end());
    // Queue, then enable order: the key is unique, so the unstable sort is deterministic.
    std::sort(s.renderers.begin(), s.renderers.end(), [](const Renderer* a, const Renderer* b) {
        const int qa = a->renderQueue();
        const int qb = b->renderQueue();
        return qa != qb ? qa < qb : a->enableSequence() < b->enableSequence();
    });
    s.sorted = true;
    s.sortedListVersion = listVersion;
    s.sortedMaterialChanges = materialChanges;
    s.spheres.resize(s.renderers.size());
    s.bounded.resize(s.renderers.size());
    s.slotsByTransform.clear();
    for (std::size_t i = 0; i < s.renderers.size(); ++i) {
        Renderer* r = s.renderers[i];
        r->WatchTransform();
        RefreshBounds(s, i);
        if (r->HasGameObject()) s.slotsByTransform.emplace_back(&r->transform(), static_cast<std::uint32_t>(i));
    }
    std::sort(s.slotsByTransform.begin(), s.slotsByTransform.end());
    return true;
}

// Bounds follow the transforms that changed since the last frame, so a steady frame reads the
// kept spheres instead of every renderer.
void RefreshChangedBounds(State& s) {
    for (const Transform* t : Transform::ChangedWatched(Transform::Watcher::Rendering)) {
        auto it = std::lower_bound(s.slotsByTransform.begin(), s.slotsByTransform.end(),
                                   std::pair<const Transform*, std::uint32_t>(t, 0));
        for (; it != s.slotsByTransform.end() && it->first == t; ++it) RefreshBounds(s, it->second);
    }
    Transform::ClearChangedWatched(Transform::Watcher::Rendering);
}

void SubmitRenderers(State& s) {
    if (!SortRenderers(s)) RefreshChangedBounds(s);
    else Transform::ClearChangedWatched(Transform::Watcher::Rendering);
    for (std::size_t i = 0; i < s.renderers.size(); ++i) {
        Renderer* r = s.renderers[i];
        try {
            if (s.bounded[i]) {
                if (!SphereVisible(s, glm::vec3(s.spheres[i]), s.spheres[i].w)) continue;
                // Drawn ones look again, so a mesh swapped in place is seen as it is now.
                RefreshBounds(s, i);
                if (s.bounded[i] && !SphereVisible(s, glm::vec3(s.spheres[i]), s.spheres[i].w)) continue;
            } else {
                RefreshBounds(s, i); // it may have gained a mesh since
            }
            r->Submit(*s.renderer);
        } catch (const std::exception& e) {
            // One broken renderer must not blank the rest of the frame.
            Debug::LogError(std::string("Renderer submission failed: ") + e.what(), r);
        }
    }
}

} // namespace

void SceneRenderer::Install(IRenderer& aRenderer, SizeSource aDrawableSize) {
    State& s = S();
    s.renderer = &aRenderer;
    s.size = std::move(aDrawableSize);
    if (!s.hooksAdded) {
        s.hooksAdded = true;
        s.sceneHook = PlayerLoop::AddHook(LoopPhase::AfterLateUpdate, [] { SceneRenderer::BeginScene(); }, kSceneOrder);
        s.presentHook = PlayerLoop::AddHook(LoopPhase::AfterLateUpdate, [] { SceneRenderer::EndScene(); }, kPresentOrder);
    }
}

void SceneRenderer::Uninstall() {
    State& s = S();
    if (s.inFrame && s.renderer) s.renderer->EndFrame();
    s.inFrame = false;
    if (s.hooksAdded) {
        PlayerLoop::RemoveHook(s.sceneHook);
        PlayerLoop::RemoveHook(s.presentHook);
        s.hooksAdded = false;
    }
    s.renderer = nullptr;
    s.size = {};
}

IRenderer* SceneRenderer::renderer() { return S().renderer; }

void SceneRenderer::BeginScene() {
    State& s = S();
    if (!s.renderer || s.inFrame) return;
    glm::ivec2 size{1280, 720};
    if (s.size) size = s.size();
    s.renderer->BeginFrame(size.x, size.y);
    s.aspect = size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
    s.inFrame = true;
    // The scene's sun, or the default light once no scene brings one.
    const Light* sun = Light::sun().GetIfAlive();
    s.renderer->SetLight(sun ? sun->Settings() : LightSettings{});
    SubmitCameras(s);
    SubmitRenderers(s);
}

void SceneRenderer::EndScene() {
    State& s = S();
    if (!s.renderer || !s.inFrame) return;
    s.inFrame = false;
    s.renderer->EndFrame();
}

void SceneRenderer::RenderFrame() {
    BeginScene();
    EndScene();
}

} // namespace Platform
