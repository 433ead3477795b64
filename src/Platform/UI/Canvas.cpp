/*
 * Keeps, per context, the screen size and a sorted list of enabled root canvases. Waking secures
 * the canvas's rect and picks up a scaler; enabling makes the canvas drive that rect and, for a
 * root, enters it in the list; disabling undoes both. The scale factor is worked out on request
 * from the scaler or the canvas's own value.
 */
#include "Platform/UI/Canvas.h"

#include "Platform/Core/Context.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/RectTransform.h"

#include <algorithm>

namespace Platform::UI {
namespace {

struct CanvasState {
    Vector2 screenSize{1280.0f, 720.0f};
    // Non-owning: a canvas leaves the list in OnDisable, which always runs before it is freed.
    std::vector<Canvas*> roots;
    std::uint64_t nextSequence = 1;
};

CanvasState& State() { return Context::Current().Get<CanvasState>(); }

} // namespace

float Canvas::scaleFactor() const {
    const float f = _scaler ? _scaler->ScaleFactorFor(screenSize()) : _scaleFactor;
    // Written so that zero, negative and NaN factors all end up at 1e-4, which keeps divisions by
    // the scale finite.
    return f > 1e-4f ? f : 1e-4f;
}

bool Canvas::isRootCanvas() const {
    if (!HasGameObject()) return true;
    for (const GameObject* o = gameObject().ParentObject(); o; o = o->ParentObject()) {
        // A disabled canvas above does not count, so this one can still be a root beneath it.
        if (auto canvas = o->GetComponent<Canvas>(); canvas && canvas->enabled()) return false;
    }
    return true;
}

RectTransform& Canvas::rectTransform() const {
    if (!_rect) {
        auto rect = gameObject().GetComponent<RectTransform>();
        if (!rect) rect = gameObject().AddComponent<RectTransform>();
        const_cast<Canvas*>(this)->_rect = rect.Get();
    }
    return *_rect;
}

Vector2 Canvas::screenSize() { return State().screenSize; }
void Canvas::SetScreenSize(Vector2 aSize) {
    State().screenSize = {std::max(aSize.x, 1.0f), std::max(aSize.y, 1.0f)};
}

const std::vector<Canvas*>& Canvas::rootCanvases() { return State().roots; }

void Canvas::Awake() {
    rectTransform();
    // A scaler enabled earlier has already registered itself through SetScaler; one enabled later
    // will do so then.
    if (!_scaler) {
        if (auto scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) _scaler = scaler.Get();
    }
}

void Canvas::OnEnable() {
    RectTransform::Internal::SetDrivingCanvas(rectTransform(), this);
    if (!isRootCanvas()) return;
    CanvasState& s = State();
    _enableSequence = s.nextSequence++;
    // The new sequence number is the highest so far, so equal orders keep enable order: with
    // orders 0, 0, 5 listed, another 0 goes in at index 2.
    const auto at = std::upper_bound(s.roots.begin(), s.roots.end(), this, [](const Canvas* aA, const Canvas* aB) {
        if (aA->sortingOrder != aB->sortingOrder) return aA->sortingOrder < aB->sortingOrder;
        return aA->_enableSequence < aB->_enableSequence;
    });
    s.roots.insert(at, this);
}

void Canvas::OnDisable() {
    // Uses the cached pointer, because rectTransform() could add a component during teardown.
    if (_rect) RectTransform::Internal::SetDrivingCanvas(*_rect, nullptr);
    if (auto* s = Context::FindInCurrent<CanvasState>()) std::erase(s->roots, this);
}

} // namespace Platform::UI
