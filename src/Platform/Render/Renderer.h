#pragma once
// Renderer: base of the scene components that draw something (mesh, line and trail renderers).
// It holds the material and the property block, and keeps the process-wide list of renderers
// that are enabled on an active object; SceneRenderer walks that list once per frame, so a
// disabled renderer or one on an inactive object costs nothing.
//
// Materials: sharedMaterial() is the material as assigned (possibly shared with other renderers).
// material() gives this renderer its own instance: on first access it copies the shared material
// (or a default white one) and keeps the copy, so edits through it touch this renderer only.
// Assigning through setMaterial() installs the given material as this renderer's own.
#include "Platform/Render/Material.h"
#include "Platform/Render/MaterialPropertyBlock.h"
#include "Platform/Scene/Behaviour.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {

class IRenderer;

class Renderer : public Behaviour {
public:
    static constexpr const char* kEmissionProperty = "_Emission";

    const std::shared_ptr<Material>& sharedMaterial() const { return _material; }
    void setSharedMaterial(std::shared_ptr<Material> aMaterial);
    const std::shared_ptr<Material>& material();
    void setMaterial(std::shared_ptr<Material> aMaterial);
    // True once material() made (or setMaterial gave) this renderer its own material.
    bool hasOwnMaterial() const { return _ownMaterial; }

    void GetPropertyBlock(MaterialPropertyBlock& aOut) const { aOut = _block; }
    void SetPropertyBlock(const MaterialPropertyBlock& aBlock);
    bool HasPropertyBlock() const { return !_block.isEmpty(); }

    // What the frame submission uses: the material's queue (geometry without a material), its
    // colour overridden by the block's "_Color", its emission, its transparency, and the
    // object's layer bit.
    int renderQueue() const;
    Color drawColor() const;
    // The float "_Emission" of the block, else of the material, else 0: how much the surface
    // glows by itself (mesh renderers; a property-block tween makes it shimmer).
    float drawEmission() const;
    bool drawTransparent() const;
    std::uint32_t drawLayers() const;

    // The rim an Outline component asks for; mesh renderers pass it on with their draw.
    bool outlineEnabled() const { return _outlineEnabled; }
    const Color& outlineColor() const { return _outlineColor; }
    void setOutline(bool aEnabled, const Color& aColor) {
        _outlineEnabled = aEnabled;
        _outlineColor = aColor;
        MarkDrawChanged();
    }

    // Hands this renderer's draw to the backend (called between BeginFrame and EndFrame).
    virtual void Submit(IRenderer& aRenderer) = 0;

    // A sphere in world space holding everything this renderer would draw now; false when it
    // cannot tell, and then it is never culled. SceneRenderer skips the submission of a renderer
    // whose sphere lies outside every camera's view.
    virtual bool WorldBounds(glm::vec3& aCenter, float& aRadius) {
        (void)aCenter;
        (void)aRadius;
        return false;
    }

    void OnEnable() final;
    void OnDisable() final;

    // Enabled renderers on active objects, in no particular order (SceneRenderer sorts).
    static const std::vector<Renderer*>& Enabled();
    // Increases with every enable, so sorting by it gives enable order.
    std::uint64_t enableSequence() const { return _enableSequence; }
    // Changes whenever the enabled list or a renderer's material changes (the draw order may
    // have changed; see also Material::DrawOrderChangeCount).
    static std::uint64_t ListVersion();
    // The enables (joined) and disables since ListVersion() was aVersion, in the order they
    // happened, or none when some of them are no longer known (or the draw order changed
    // otherwise since, e.g. a material was set). A disable gives the draw slot the renderer had
    // (the renderer may be gone since: its pointer is only for comparing); a renderer enabled and
    // disabled again in between is left out. ForgetListChanges starts the list again from now.
    struct ListChange {
        Renderer* renderer = nullptr; // none: an enable since undone
        std::uint32_t slot = 0;
        bool joined = false;
    };
    static const std::vector<ListChange>* ListChangesSince(std::uint64_t aVersion);
    static void ForgetListChanges();

    // For SceneRenderer: watches the transform, so its culling bounds follow it, until disabled.
    void WatchTransform();

    // For SceneRenderer, which keeps each renderer's draw between frames: enabled renderers whose
    // material, property block, outline or mesh changed since ClearDrawChanged, each once. The
    // draw slot is where the scene renderer keeps this one's draw (set when it sorts).
    static const std::vector<Renderer*>& DrawChanged();
    static void ClearDrawChanged();
    std::uint32_t drawSlot() const { return _drawSlot; }
    void setDrawSlot(std::uint32_t aSlot) { _drawSlot = aSlot; }
    // Lists this renderer in DrawChanged (while enabled): what it draws may differ now.
    void MarkDrawChanged();

protected:
    // Hooks for subclasses around registration (e.g. a trail forgets its points when disabled).
    virtual void OnRendererEnable() {}
    virtual void OnRendererDisable() {}

private:
    // Bumps the list version for a material change, which may move this renderer in the order.
    void DrawOrderMayChange();

    std::shared_ptr<Material> _material;
    MaterialPropertyBlock _block;
    // The block's values a draw reads, looked up once when the block is set.
    bool _blockHasColor = false;
    bool _blockHasEmission = false;
    Color _blockColor{1.0f, 1.0f, 1.0f, 1.0f};
    float _blockEmission = 0.0f;
    std::uint64_t _enableSequence = 0;
    bool _watchingTransform = false;
    bool _registered = false; // in the enabled list
    bool _inDrawChanged = false;
    bool _joinListed = false; // its enable is in the list of changes
    bool _ownMaterial = false;
    std::uint32_t _drawSlot = 0;
    bool _outlineEnabled = false;
    Color _outlineColor{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace Platform
