#include "Platform/Render/SceneRenderer.h"

#include "Platform/Core/Context.h"
#include "Platform/Log/Debug.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/CullingGrid.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Render/Light.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/RenderMath.h"
#include "Platform/Render/Renderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <bit>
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
    // Per slot of the draw order: the renderer's world sphere (centre, radius) or none (one
    // without is never culled), kept where a frustum query finds it.
    CullingGrid grid;
    // (transform, slot) for every slot, by transform: where a changed transform's renderers sit.
    std::vector<std::pair<const Transform*, std::uint32_t>> slotsByTransform;
    std::vector<std::uint32_t> candidates; // scratch, capacity kept: slots that may be seen
    std::vector<std::uint32_t> seen;       // scratch, capacity kept: slots that are seen
    std::vector<std::uint64_t> marks;      // a bit per slot: drawn this frame; capacity kept
    // Per slot: a mesh renderer's draw, kept between frames and built again only when its
    // transform, its renderer (material, block, outline, mesh) or its material's values changed,
    // or the backend or an object's layer did; so a steady frame copies kept draws instead of
    // visiting every drawn renderer, its filter, transform and material.
    struct KeptDraw {
        MeshRenderer* mesh = nullptr;        // non-owning (the slot's renderer); none: not kept
        const Material* material = nullptr;  // non-owning: the one the draw was built from
        std::uint64_t materialVersion = 0;   // its Material::version() then
        std::uint64_t materialsSeen = 0;     // Material::LatestVersion() when last compared
        std::uint64_t epoch = 0;             // the draws' epoch it was built in; 0: to build
        bool drawable = false;               // the renderer had something to draw
    };
    std::vector<KeptDraw> kept;
    std::vector<MeshDraw> draws;
    // Bumped when every kept draw must be built again: another backend (its mesh and texture
    // handles) or a layer change of some object.
    std::uint64_t epoch = 1;
    IRenderer* keptFor = nullptr;
    std::uint64_t keptLayerChanges = 0;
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

// How much of what lies inside aBox passes SphereVisible: none, some, or all. It errs towards
// Some: a small margin absorbs the rounding of the box's corners, and the shadow test takes the
// box's own bounding sphere (any sphere inside has its centre and radius within that one's
// radius). Every sphere inside a box that lies within a view volume, by the margin, is visible.
CullingGrid::Reach BoxReach(const State& s, const CullingGrid::Box& aBox) {
    const glm::vec3 far = glm::max(glm::abs(aBox.min), glm::abs(aBox.max));
    const float margin = 1e-3f + 1e-5f * std::max({far.x, far.y, far.z});
    bool some = false;
    for (const auto& planes : s.frusta) {
        bool outside = false;
        bool within = true;
        for (const glm::vec4& p : planes) {
            // The corners furthest along the plane's normal and against it.
            const glm::vec3 ahead{p.x >= 0.0f ? aBox.max.x : aBox.min.x, p.y >= 0.0f ? aBox.max.y : aBox.min.y,
                                  p.z >= 0.0f ? aBox.max.z : aBox.min.z};
            if (glm::dot(glm::vec3(p), ahead) + p.w < -margin) {
                outside = true;
                break;
            }
            const glm::vec3 behind = aBox.min + aBox.max - ahead;
            if (glm::dot(glm::vec3(p), behind) + p.w < margin) within = false;
        }
        if (outside) continue;
        if (within) return CullingGrid::Reach::All;
        some = true;
    }
    if (some) return CullingGrid::Reach::Some;
    if (s.shadows) {
        const glm::vec3 center = 0.5f * (aBox.min + aBox.max);
        const float half = 0.5f * glm::length(aBox.max - aBox.min);
        const glm::vec3 offset = center - s.shadowFocus;
        const glm::vec3 across = offset - glm::dot(offset, s.shadowDirection) * s.shadowDirection;
        const float reach = s.shadowRadius + 2.0f * half + margin;
        if (glm::dot(across, across) <= reach * reach) return CullingGrid::Reach::Some;
    }
    return CullingGrid::Reach::None;
}

bool CurrentBounds(Renderer& aRenderer, glm::vec4& aSphere) {
    glm::vec3 center{0.0f};
    float radius = 0.0f;
    const bool bounded = aRenderer.WorldBounds(center, radius) && std::isfinite(radius);
    aSphere = glm::vec4(center, radius);
    return bounded;
}

// True when it changed.
bool RefreshBounds(State& s, std::uint32_t aSlot) {
    glm::vec4 sphere;
    const bool bounded = CurrentBounds(*s.renderers[aSlot], sphere);
    return s.grid.Move(aSlot, sphere, bounded);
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
    s.grid.Reset(s.renderers.size());
    s.slotsByTransform.clear();
    s.kept.assign(s.renderers.size(), State::KeptDraw{});
    s.draws.resize(s.renderers.size());
    for (std::uint32_t i = 0; i < s.renderers.size(); ++i) {
        Renderer* r = s.renderers[i];
        r->setDrawSlot(i);
        // Once per sort, not per frame.
        s.kept[i].mesh = dynamic_cast<MeshRenderer*>(r);
        r->WatchTransform();
        glm::vec4 sphere;
        const bool bounded = CurrentBounds(*r, sphere);
        s.grid.Store(i, sphere, bounded);
        if (r->HasGameObject()) s.slotsByTransform.emplace_back(&r->transform(), i);
    }
    s.grid.Layout();
    std::sort(s.slotsByTransform.begin(), s.slotsByTransform.end());
    return true;
}

// Bounds follow the transforms that changed since the last frame, so a steady frame reads the
// kept spheres instead of every renderer.
void RefreshChangedBounds(State& s) {
    for (const Transform* t : Transform::ChangedWatched(Transform::Watcher::Rendering)) {
        auto it = std::lower_bound(s.slotsByTransform.begin(), s.slotsByTransform.end(),
                                   std::pair<const Transform*, std::uint32_t>(t, 0));
        for (; it != s.slotsByTransform.end() && it->first == t; ++it) {
            RefreshBounds(s, it->second);
            s.kept[it->second].epoch = 0;
        }
    }
    Transform::ClearChangedWatched(Transform::Watcher::Rendering);
}

// Renderers whose material, block, outline or mesh changed: their spheres and kept draws.
void RefreshChangedDraws(State& s) {
    for (Renderer* r : Renderer::DrawChanged()) {
        // Every listed renderer is enabled, and the order was made after the last enable.
        const std::uint32_t slot = r->drawSlot();
        if (slot >= s.renderers.size() || s.renderers[slot] != r) continue;
        RefreshBounds(s, slot);
        s.kept[slot].epoch = 0;
    }
    Renderer::ClearDrawChanged();
}

void BuildDraw(State& s, std::uint32_t aSlot) {
    State::KeptDraw& kept = s.kept[aSlot];
    kept.drawable = false;
    const Material* material = kept.mesh->sharedMaterial().get();
    kept.material = material;
    kept.materialVersion = material ? material->version() : 0;
    kept.materialsSeen = Material::LatestVersion();
    kept.drawable = kept.mesh->BuildDraw(*s.renderer, s.draws[aSlot]);
    kept.epoch = s.epoch;
}

// Submits a renderer whose kept sphere passed SphereVisible (or that has none).
void SubmitRenderer(State& s, std::uint32_t aSlot) {
    Renderer* r = s.renderers[aSlot];
    State::KeptDraw& kept = s.kept[aSlot];
    try {
        if (kept.mesh) {
            bool build = kept.epoch != s.epoch || !kept.drawable;
            if (!build && kept.materialsSeen != Material::LatestVersion()) {
                // Some material changed since this draw was compared: this one's?
                build = kept.material && kept.material->version() != kept.materialVersion;
                kept.materialsSeen = Material::LatestVersion();
            }
            if (build) {
                if (!kept.drawable) {
                    // It may have gained a filter or a mesh since (and with it a sphere).
                    if (RefreshBounds(s, aSlot)) {
                        const glm::vec4& now = s.grid.sphere(aSlot);
                        if (s.grid.bounded(aSlot) && !SphereVisible(s, glm::vec3(now), now.w)) return;
                    }
                }
                BuildDraw(s, aSlot);
            }
            if (kept.drawable) s.renderer->SubmitMesh(s.draws[aSlot]);
            return;
        }
        if (s.grid.bounded(aSlot)) {
            // Drawn ones look again, so a mesh swapped in place is seen as it is now.
            if (RefreshBounds(s, aSlot)) {
                const glm::vec4& now = s.grid.sphere(aSlot);
                if (s.grid.bounded(aSlot) && !SphereVisible(s, glm::vec3(now), now.w)) return;
            }
        } else {
            RefreshBounds(s, aSlot); // it may have gained a mesh since
        }
        r->Submit(*s.renderer);
    } catch (const std::exception& e) {
        // One broken renderer must not blank the rest of the frame.
        Debug::LogError(std::string("Renderer submission failed: ") + e.what(), r);
    }
}

void SubmitRenderers(State& s) {
    if (s.keptFor != s.renderer || s.keptLayerChanges != GameObject::LayerChangeCount()) {
        s.keptFor = s.renderer;
        s.keptLayerChanges = GameObject::LayerChangeCount();
        ++s.epoch;
    }
    if (!SortRenderers(s)) {
        RefreshChangedBounds(s);
        RefreshChangedDraws(s);
    } else {
        Transform::ClearChangedWatched(Transform::Watcher::Rendering);
        Renderer::ClearDrawChanged();
    }
    if (s.frusta.empty()) {
        // Without a camera nothing is culled (SphereVisible passes every sphere).
        for (std::uint32_t i = 0; i < s.renderers.size(); ++i) SubmitRenderer(s, i);
        return;
    }
    // The grid narrows the slots down to those near some view; the ones in cells partly in view
    // are tested on their own sphere. What is drawn is marked in a bit per slot and the marks
    // are read back in draw order (a word of marks costs one test, so this stays far below a
    // walk over the renderers).
    s.candidates.clear();
    s.seen.clear();
    s.grid.Query([&s](const CullingGrid::Box& aBox) { return BoxReach(s, aBox); }, s.candidates, s.seen);
    s.marks.assign((s.renderers.size() + 63) / 64, 0);
    const auto mark = [&s](std::uint32_t aSlot) { s.marks[aSlot / 64] |= std::uint64_t{1} << (aSlot % 64); };
    for (std::uint32_t slot : s.seen) mark(slot);
    for (std::uint32_t slot : s.candidates) {
        const glm::vec4& sphere = s.grid.sphere(slot);
        if (!s.grid.bounded(slot) || SphereVisible(s, glm::vec3(sphere), sphere.w)) mark(slot);
    }
    for (std::size_t word = 0; word < s.marks.size(); ++word) {
        for (std::uint64_t bits = s.marks[word]; bits != 0; bits &= bits - 1)
            SubmitRenderer(s, static_cast<std::uint32_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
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
