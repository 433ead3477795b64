#include "Platform/Render/Guides.h"

#include "Platform/Core/Context.h"
#include "Platform/Scene/GameObject.h"

#include <algorithm>

namespace Platform {
namespace {

GuidesState& S() { return Context::Current().Get<GuidesState>(); }

void ResetPen(GuidesState& aState) {
    aState.color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    aState.matrix = Matrix4x4(1.0f);
}

} // namespace

void Guides::Install(std::shared_ptr<IGuideDrawer> aDrawer) {
    GuidesState& s = S();
    s.drawer = std::move(aDrawer);
    if (s.hookAdded) return;
    // The hook lives as long as the context's loop; it reads the drawer installed at each frame.
    s.frameHook = PlayerLoop::AddHook(LoopPhase::AfterLateUpdate, [] {
        if (GuidesState* state = Context::FindInCurrent<GuidesState>(); state && state->drawer) state->drawer->Frame();
    }, kFrameOrder);
    s.hookAdded = true;
}

IGuideDrawer& Guides::Drawer() {
    GuidesState& s = S();
    return s.drawer ? *s.drawer : static_cast<IGuideDrawer&>(s.none);
}

void Guides::DrawLine(const Vector3& aFrom, const Vector3& aTo) {
    GuidesState& s = S();
    Drawer().DrawLine(s.matrix, aFrom, aTo, s.color);
}
void Guides::DrawCube(const Vector3& aCenter, const Vector3& aSize) {
    GuidesState& s = S();
    Drawer().DrawCube(s.matrix, aCenter, aSize, s.color, false);
}
void Guides::DrawWireCube(const Vector3& aCenter, const Vector3& aSize) {
    GuidesState& s = S();
    Drawer().DrawCube(s.matrix, aCenter, aSize, s.color, true);
}
void Guides::DrawSphere(const Vector3& aCenter, float aRadius) {
    GuidesState& s = S();
    Drawer().DrawSphere(s.matrix, aCenter, aRadius, s.color, false);
}
void Guides::DrawWireSphere(const Vector3& aCenter, float aRadius) {
    GuidesState& s = S();
    Drawer().DrawSphere(s.matrix, aCenter, aRadius, s.color, true);
}

void Guides::AddSource(IGuideSource& aSource) {
    GuidesState& s = S();
    if (std::find(s.sources.begin(), s.sources.end(), &aSource) == s.sources.end()) s.sources.push_back(&aSource);
}

void Guides::RemoveSource(IGuideSource& aSource) {
    // Only looks: a source leaving while the context ends must not bring the state back.
    GuidesState* s = Context::FindInCurrent<GuidesState>();
    if (!s) return;
    std::erase(s->sources, &aSource);
    std::replace(s->walk.begin(), s->walk.end(), &aSource, static_cast<IGuideSource*>(nullptr));
}

void Guides::DrawSources() {
    GuidesState& s = S();
    if (!s.walk.empty()) return; // a source asked for the guides while drawing its own
    const Ref<GameObject> selected = s.selected.Lock();
    // Over a copy, so a source that leaves (or another that joins) while drawing is safe.
    s.walk.assign(s.sources.begin(), s.sources.end());
    for (std::size_t i = 0; i < s.walk.size(); ++i) {
        if (!s.walk[i]) continue;
        ResetPen(s);
        s.walk[i]->OnDrawGuides();
        if (!s.walk[i] || !selected || s.walk[i]->GuideObject() != selected.Get()) continue;
        ResetPen(s);
        s.walk[i]->OnDrawGuidesSelected();
    }
    s.walk.clear();
    ResetPen(s);
}

std::size_t Guides::SourceCount() {
    const GuidesState* s = Context::FindInCurrent<GuidesState>();
    return s ? s->sources.size() : 0;
}

void Guides::Select(const Ref<GameObject>& aObject) { S().selected = aObject; }

Ref<GameObject> Guides::Selected() { return S().selected.Lock(); }

} // namespace Platform
