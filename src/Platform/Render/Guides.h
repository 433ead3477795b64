#pragma once
// Guides: the static guide-drawing facade that designer components draw through, with the
// engine's habits: the current colour and matrix apply to every shape drawn after them.
//
//   Guides::color = Color(0, 1, 0, 1);
//   Guides::matrix = trs;                 // the object's translation-rotation-scale
//   Guides::DrawCube(center, size);
//
// Components that draw guides implement IGuideSource and join while enabled (AddSource /
// RemoveSource). DrawSources asks each to draw (OnDrawGuides), and the sources of the selected
// object to draw their selection guides too (OnDrawGuidesSelected). Nothing in the game calls
// DrawSources: the developer overlay (GuideOverlay) does while it is on, and tests do with a
// RecordingGuideDrawer installed. Without an installed drawer the shapes go to a null drawer.
#include "Platform/Core/ContextField.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Math/Vector.h"
#include "Platform/Render/IGuideDrawer.h"

#include <memory>
#include <vector>

namespace Platform {

class GameObject;

class IGuideSource {
public:
    virtual ~IGuideSource() = default;
    virtual void OnDrawGuides() {}
    virtual void OnDrawGuidesSelected() {}
    // The object whose selection the selection guides follow.
    virtual const GameObject* GuideObject() const = 0;
};

struct GuidesState {
    std::shared_ptr<IGuideDrawer> drawer;
    NullGuideDrawer none;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Matrix4x4 matrix{1.0f};
    // Non-owning: a source leaves (OnDisable, its destructor) before it is gone.
    std::vector<IGuideSource*> sources;
    // The sources of the DrawSources in progress (capacity kept); one that leaves meanwhile
    // is cleared here, so it is never called after it left.
    std::vector<IGuideSource*> walk;
    WeakRef<GameObject> selected;
    PlayerLoop::HookId frameHook = 0;
    bool hookAdded = false;
};

class Guides {
public:
    Guides() = delete;

    // Between the scene's draws (SceneRenderer::kSceneOrder) and its present (kPresentOrder).
    static constexpr int kFrameOrder = 1500;

    static constexpr ContextField<&GuidesState::color> color{};
    static constexpr ContextField<&GuidesState::matrix> matrix{};

    static void DrawLine(const Vector3& aFrom, const Vector3& aTo);
    static void DrawCube(const Vector3& aCenter, const Vector3& aSize);
    static void DrawWireCube(const Vector3& aCenter, const Vector3& aSize);
    static void DrawSphere(const Vector3& aCenter, float aRadius);
    static void DrawWireSphere(const Vector3& aCenter, float aRadius);

    // The drawer the shapes go to (none: the null drawer). Shared, so the caller may keep a
    // handle to read what was recorded or to switch the overlay. The first installation adds
    // the frame hook that calls the installed drawer's Frame().
    static void Install(std::shared_ptr<IGuideDrawer> aDrawer);
    static IGuideDrawer& Drawer();

    static void AddSource(IGuideSource& aSource);
    static void RemoveSource(IGuideSource& aSource);
    // Lets every source draw, each starting from a white colour and the identity matrix.
    static void DrawSources();
    static std::size_t SourceCount();

    // The object whose sources also draw their selection guides (the editor's selection).
    static void Select(const Ref<GameObject>& aObject);
    static Ref<GameObject> Selected();
};

} // namespace Platform
