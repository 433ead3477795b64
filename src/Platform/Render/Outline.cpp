/*
 * Stores target and front rim changes, then pushes them through Apply, a no-op without a target.
 */
#include "Platform/Render/Outline.h"

namespace Platform {

void Outline::setTarget(Ref<Renderer> aTarget) {
    // The old target would otherwise keep its rim, as Apply reaches only the new one.
    if (_target && _target != aTarget) _target->setOutline(false, _frontColor);
    _target = std::move(aTarget);
    Apply();
}

void Outline::setFrontEnabled(bool aEnabled) {
    _frontEnabled = aEnabled;
    Apply();
}

void Outline::setFrontColor(const Color& aColor) {
    _frontColor = aColor;
    Apply();
}

void Outline::Apply() {
    if (_target) _target->setOutline(_frontEnabled, _frontColor);
}

void Outline::OnDestroy() {
    if (_target) _target->setOutline(false, _frontColor);
}

} // namespace Platform
