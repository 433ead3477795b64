#include "Platform/Render/SceneRenderer.h"

#include "Platform/Core/Context.h"
#include "Platform/Log/Debug.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Render/Light.h"
#include "Platform/Render/Renderer.h"

#include <algorithm>
#include <exception>
#include <string>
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
    std::vector<Camera*> cameras;     // scratch, capacity kept
    std::vector<Renderer*> renderers; // scratch, capacity kept
};

State& S() { return Context::Current().Get<State>(); }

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
    for (Camera* c : s.cameras) s.renderer->SubmitCamera(c->View());
}

void SubmitRenderers(State& s) {
    s.renderers.assign(Renderer::Enabled().begin(), Renderer::Enabled().end());
    // Queue, then enable order: the key is unique, so the unstable sort is deterministic.
    std::sort(s.renderers.begin(), s.renderers.end(), [](const Renderer* a, const Renderer* b) {
        const int qa = a->renderQueue();
        const int qb = b->renderQueue();
        return qa != qb ? qa < qb : a->enableSequence() < b->enableSequence();
    });
    for (Renderer* r : s.renderers) {
        try {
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
