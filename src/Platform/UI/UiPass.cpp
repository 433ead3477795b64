/*
 * Turns the scene's root canvases into a draw list each frame and passes it to the installed
 * renderer. RenderFrame, called by the loop hook, gets the screen size and calls Build, which
 * sends a Walker down each canvas's object tree. On the way down the walker carries the group
 * alpha and the mask depth, and writes quads through a UiMeshBuilder. Renderer, size source, list
 * and hook flag live in a PassState per context.
 */
#include "Platform/UI/UiPass.h"

#include "Platform/Core/Context.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/RenderMath.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Mask.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UiMeshBuilder.h"

#include <algorithm>

namespace Platform::UI {
namespace {

struct PassState {
    IUiRenderer* renderer = nullptr; // non-owning; outlives the installation
    UiPass::SizeSource size;
    UiDrawList list;
    bool hooked = false;
};

PassState& State() { return Context::Current().Get<PassState>(); }

// Depth is held in 8 bits. At 255 a further mask is drawn as a plain graphic, so the depth cannot
// wrap round to 0.
constexpr std::uint8_t kMaxMaskDepth = 255;

struct Walker {
    UiMeshBuilder builder;
    UiSpace space;

    const RectTransform* RectOf(const GameObject& aObject) const {
        // Quick path: the RectTransform normally sits right after the Transform, at index 1. The
        // search covers objects put together in another order.
        if (const auto* rect = FamilyCast<RectTransform>(aObject.ComponentAt(1))) return rect;
        return aObject.GetComponent<RectTransform>().Get();
    }

    float GroupAlpha(const GameObject& aObject, float aInherited) const {
        float alpha = aInherited;
        for (std::size_t i = 0; i < aObject.componentCount(); ++i) {
            const auto* group = FamilyCast<CanvasGroup>(aObject.ComponentAt(i));
            if (!group || !group->enabled()) continue;
            // Groups multiply: inherited 0.5 with a group at 0.4 gives 0.2. With
            // ignoreParentGroups the result is 0.4, which also drops groups earlier on the same
            // object.
            alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
        }
        return alpha;
    }

    static Color Final(const Graphic& aGraphic, float aAlpha) {
        const Color& c = aGraphic.color();
        const Color& t = aGraphic.stateTint();
        return Color{c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * aAlpha};
    }

    void Walk(const GameObject& aObject, float aAlpha, std::uint8_t aDepth) {
        // Returning here leaves out the whole subtree, not just this object.
        if (!aObject.activeInHierarchy()) return;
        const float alpha = GroupAlpha(aObject, aAlpha);
        const RectTransform* rect = RectOf(aObject);
        const Mask* mask = nullptr;
        const Graphic* maskGraphic = nullptr;
        glm::mat4 matrix(1.0f);
        // An object without a RectTransform draws nothing itself, but its children are still
        // walked with its alpha.
        if (rect) {
            matrix = rect->localToWorldMatrix();
            for (std::size_t i = 0; i < aObject.componentCount(); ++i) {
                const auto* m = FamilyCast<Mask>(aObject.ComponentAt(i));
                if (m && m->enabled()) mask = m;
            }
            for (std::size_t i = 0; i < aObject.componentCount(); ++i) {
                const auto* graphic = FamilyCast<Graphic>(aObject.ComponentAt(i));
                if (!graphic || !graphic->enabled()) continue;
                // Only the first enabled graphic shapes the mask. If there is none, maskGraphic
                // stays null and the children are drawn unmasked by this object.
                const bool masking = mask && !maskGraphic && aDepth < kMaxMaskDepth;
                StencilState stencil;
                if (masking) {
                    maskGraphic = graphic;
                    // At depth 0 this passes where the stencil is 0 and raises it to 1, the value
                    // the children test for. A nested mask passes only where it is 1 and raises it
                    // to 2, so nested masks intersect.
                    stencil = {StencilCompare::Equal, aDepth, StencilOp::IncrementSaturate, mask->showMaskGraphic};
                } else {
                    stencil = aDepth == 0 ? StencilState{} : StencilState{StencilCompare::Equal, aDepth, StencilOp::Keep, true};
                    // The override replaces the comparison alone; the reference value stays this
                    // object's depth.
                    if (graphic->stencilCompOverride() != StencilCompare::Disabled) stencil.compare = graphic->stencilCompOverride();
                }
                const Color color = Final(*graphic, alpha);
                // A fully transparent graphic is skipped unless it is the mask, whose quads must
                // still write the stencil for the children to show.
                if (!masking && color.a <= 0.0f) continue;
                builder.Begin(matrix, space, stencil, &aObject);
                graphic->Populate(builder, color);
                builder.End();
            }
        }
        const std::uint8_t childDepth = maskGraphic ? static_cast<std::uint8_t>(aDepth + 1) : aDepth;
        for (std::size_t i = 0; i < aObject.ChildCount(); ++i) Walk(aObject.ChildAt(i), alpha, childDepth);
        if (maskGraphic) {
            // Runs after the whole subtree: the same quads lower the stencil from childDepth back
            // to aDepth, so siblings drawn later find it as it was before this mask.
            builder.Begin(matrix, space, {StencilCompare::Equal, childDepth, StencilOp::DecrementSaturate, false}, &aObject);
            maskGraphic->Populate(builder, Final(*maskGraphic, alpha));
            builder.End();
        }
    }
};

} // namespace

void UiPass::Install(IUiRenderer& aRenderer, SizeSource aDrawableSize) {
    PassState& s = State();
    s.renderer = &aRenderer;
    s.size = std::move(aDrawableSize);
    // A second Install swaps renderer and size source but adds no second hook. The flag also
    // survives Uninstall, after which the hook keeps firing and RenderFrame returns early until a
    // renderer is set again.
    if (s.hooked) return;
    s.hooked = true;
    PlayerLoop::AddHook(LoopPhase::AfterLateUpdate, [] { RenderFrame(); }, kUiOrder);
}

void UiPass::Uninstall() {
    if (auto* s = Context::FindInCurrent<PassState>()) {
        s->renderer = nullptr;
        s->size = {};
    }
}

IUiRenderer* UiPass::renderer() {
    auto* s = Context::FindInCurrent<PassState>();
    return s ? s->renderer : nullptr;
}

void UiPass::Build(UiDrawList& aList, glm::vec2 aScreenSize) {
    aList.Clear();
    aList.screenSize = aScreenSize;
    // Set before the walk, which reads the rects' matrices.
    Canvas::SetScreenSize(aScreenSize);
    const Ref<Camera> camera = Camera::main();
    // The height check guards the aspect division below; 1280 x 720 gives about 1.78.
    if (camera && aScreenSize.y > 0.0f) {
        const CameraView view = camera->View();
        aList.viewProjection = RenderMath::ProjectionMatrix(view, aScreenSize.x / aScreenSize.y) * RenderMath::ViewMatrix(view);
        aList.hasWorldCamera = true;
    }
    Walker walker{UiMeshBuilder(aList), UiSpace::Screen};
    // World-space canvases first (they belong to the scene), then the overlays on top.
    const std::vector<Canvas*>& canvases = Canvas::rootCanvases();
    // Two runs over the same list, each taking one kind of canvas, keep the canvases' relative
    // order within each kind.
    for (const bool world : {true, false}) {
        if (world && !aList.hasWorldCamera) continue;
        walker.space = world ? UiSpace::World : UiSpace::Screen;
        for (std::size_t i = 0; i < canvases.size(); ++i) {
            const Canvas* canvas = canvases[i];
            if ((canvas->renderMode == RenderMode::WorldSpace) == world) walker.Walk(canvas->gameObject(), 1.0f, 0);
        }
    }
}

void UiPass::RenderFrame() {
    PassState& s = State();
    // Without a renderer the list is not rebuilt, so lastList() keeps the last frame built.
    if (!s.renderer) return;
    const glm::ivec2 size = s.size ? s.size() : glm::ivec2(1280, 720);
    Build(s.list, glm::vec2(size));
    s.renderer->Draw(s.list);
}

const UiDrawList& UiPass::lastList() { return State().list; }

} // namespace Platform::UI
