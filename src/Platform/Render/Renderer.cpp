#include "Platform/Render/Renderer.h"

#include "Platform/Core/Context.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

#include <algorithm>

namespace Platform {
namespace {

struct Registry {
    // Non-owning: a renderer leaves the list in OnDisable, which always runs before it is freed.
    std::vector<Renderer*> enabled;
    std::vector<Renderer*> drawChanged; // a subset of enabled
    std::uint64_t nextSequence = 1;
    std::uint64_t version = 1;
    // Every enable and disable since the list was at version changesFrom, in order, so the
    // scene renderer can follow them instead of sorting again. Other changes of the draw order
    // forget them; so does a list grown past kMaxListChanges (nobody is reading it).
    std::vector<Renderer::ListChange> changes;
    std::uint64_t changesFrom = 1;
};

constexpr std::size_t kMaxListChanges = 256;

Registry& State() { return Context::Current().Get<Registry>(); }

} // namespace

void Renderer::setSharedMaterial(std::shared_ptr<Material> aMaterial) {
    DrawOrderMayChange();
    _material = std::move(aMaterial);
    _ownMaterial = false;
    MarkDrawChanged();
}

const std::shared_ptr<Material>& Renderer::material() {
    if (!_ownMaterial) {
        DrawOrderMayChange();
        _material = _material ? std::make_shared<Material>(*_material) : std::make_shared<Material>();
        _ownMaterial = true;
        MarkDrawChanged();
    }
    return _material;
}

void Renderer::setMaterial(std::shared_ptr<Material> aMaterial) {
    DrawOrderMayChange();
    _material = std::move(aMaterial);
    _ownMaterial = _material != nullptr;
    MarkDrawChanged();
}

void Renderer::DrawOrderMayChange() {
    ++State().version;
    // One not yet placed in the order (or not in it at all) is placed by its queue as it is then.
    if (_registered && !_joinListed) ForgetListChanges();
}

int Renderer::renderQueue() const { return _material ? _material->renderQueue() : Material::kGeometryQueue; }

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& aBlock) {
    _block = aBlock;
    _blockHasColor = _block.HasColor("_Color");
    _blockColor = _blockHasColor ? _block.GetColor("_Color") : Color{1.0f, 1.0f, 1.0f, 1.0f};
    _blockHasEmission = _block.HasFloat(kEmissionProperty);
    _blockEmission = _blockHasEmission ? _block.GetFloat(kEmissionProperty) : 0.0f;
    MarkDrawChanged();
}

void Renderer::MarkDrawChanged() {
    // Only enabled ones are listed: enabling changes the list version, and the scene renderer
    // then builds every draw again anyway.
    if (_inDrawChanged || !_registered) return;
    _inDrawChanged = true;
    State().drawChanged.push_back(this);
}

const std::vector<Renderer*>& Renderer::DrawChanged() { return State().drawChanged; }

void Renderer::ClearDrawChanged() {
    std::vector<Renderer*>& list = State().drawChanged;
    for (Renderer* r : list) r->_inDrawChanged = false;
    list.clear();
}

Color Renderer::drawColor() const {
    if (_blockHasColor) return _blockColor;
    return _material ? _material->color() : Color{1.0f, 1.0f, 1.0f, 1.0f};
}

float Renderer::drawEmission() const {
    if (_blockHasEmission) return _blockEmission;
    return _material ? _material->emission() : 0.0f;
}

bool Renderer::drawTransparent() const { return _material && _material->IsTransparent(); }

std::uint32_t Renderer::drawLayers() const {
    if (!HasGameObject()) return 1u;
    return 1u << static_cast<unsigned>(gameObject().layer());
}

void Renderer::OnEnable() {
    Registry& r = State();
    if (r.changes.size() >= kMaxListChanges) ForgetListChanges();
    _enableSequence = r.nextSequence++;
    ++r.version;
    r.enabled.push_back(this);
    _registered = true;
    r.changes.push_back({this, 0, true});
    _joinListed = true;
    OnRendererEnable();
}

void Renderer::WatchTransform() {
    if (_watchingTransform || !HasGameObject()) return;
    _watchingTransform = true;
    transform().AddWatcher(Transform::Watcher::Rendering);
}

void Renderer::OnDisable() {
    if (_watchingTransform && HasGameObject()) transform().RemoveWatcher(Transform::Watcher::Rendering);
    _watchingTransform = false;
    Registry& r = State();
    if (!_joinListed && r.changes.size() >= kMaxListChanges) ForgetListChanges();
    ++r.version;
    if (_joinListed) {
        // Never placed in the order: its enable is simply dropped.
        for (ListChange& c : r.changes) {
            if (c.renderer == this && c.joined) c.renderer = nullptr;
        }
        _joinListed = false;
    } else {
        r.changes.push_back({this, _drawSlot, false});
    }
    auto& list = State().enabled;
    if (auto it = std::find(list.begin(), list.end(), this); it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
    _registered = false;
    if (_inDrawChanged) {
        auto& changed = State().drawChanged;
        changed.erase(std::find(changed.begin(), changed.end(), this));
        _inDrawChanged = false;
    }
    OnRendererDisable();
}

const std::vector<Renderer*>& Renderer::Enabled() { return State().enabled; }
std::uint64_t Renderer::ListVersion() { return State().version; }

const std::vector<Renderer::ListChange>* Renderer::ListChangesSince(std::uint64_t aVersion) {
    const Registry& r = State();
    return aVersion == r.changesFrom ? &r.changes : nullptr;
}

void Renderer::ForgetListChanges() {
    Registry& r = State();
    for (const ListChange& c : r.changes) {
        if (c.joined && c.renderer) c.renderer->_joinListed = false;
    }
    r.changes.clear();
    r.changesFrom = r.version;
}

} // namespace Platform
