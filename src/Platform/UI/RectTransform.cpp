/*
 * Turns anchors, pivot, size and anchored position into a rect and a matrix, and maps screen
 * points back into that rect. Results are computed on request by climbing the parent rects until
 * an object without one, or an overlay root canvas, which takes its size from the screen. Below a
 * parent rect the anchored position counts and the Transform's own position is ignored, while
 * rotation and scale still come from the Transform. layout() yields matrix and rect in one climb,
 * and LayoutIn takes a parent's finished layout, so a caller walking down the tree need not climb
 * again.
 */
#include "Platform/UI/RectTransform.h"

#include "Platform/Math/QuaternionMath.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include <cmath>

namespace Platform::UI {
namespace {

bool IsOverlayRoot(const Canvas* aCanvas) {
    return aCanvas && aCanvas->renderMode == RenderMode::ScreenSpaceOverlay && aCanvas->isRootCanvas();
}

// Scale acts first, then rotation, then translation, so an element turns and grows about its
// pivot, the origin of its own space.
glm::mat4 LocalMatrix(const Vector3& aPosition, const Transform& aTransform) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), aPosition);
    m *= glm::mat4_cast(aTransform.localRotation());
    return glm::scale(m, aTransform.localScale());
}

Vector2 Lerp(Vector2 aA, Vector2 aB, Vector2 aT) { return aA + (aB - aA) * aT; }

} // namespace

Vector3 RectTransform::localScale() const { return transform().localScale(); }
void RectTransform::setLocalScale(const Vector3& aScale) { transform().setLocalScale(aScale); }
Quaternion RectTransform::localRotation() const { return transform().localRotation(); }
void RectTransform::setLocalRotation(const Quaternion& aRotation) { transform().setLocalRotation(aRotation); }
void RectTransform::setLocalRotationZ(float aDegrees) { transform().setLocalEulerAngles({0.0f, 0.0f, aDegrees}); }

// Looks only at the direct parent: a plain object in between ends the chain, and the rect below it
// is placed by its Transform.
RectTransform* RectTransform::parentRect() const {
    if (!HasGameObject()) return nullptr;
    // An overlay root is laid out from the screen, so a parent rect is ignored even if there is
    // one.
    if (IsOverlayRoot(_drivingCanvas)) return nullptr;
    const GameObject* parent = gameObject().ParentObject();
    if (!parent) return nullptr;
    // The first component after the Transform is where a UI object keeps its rect; fall back to
    // a search for objects that added it later.
    if (auto* rect = FamilyCast<RectTransform>(parent->ComponentAt(1))) return rect;
    return parent->GetComponent<RectTransform>().Get();
}

Rect RectTransform::rect() const {
    if (IsOverlayRoot(_drivingCanvas)) {
        const Vector2 size = Canvas::screenSize() / _drivingCanvas->scaleFactor();
        // Centred on the origin in canvas units: a 1920 by 1080 screen at scale 2 gives -480,
        // -270, 960, 540.
        return Rect{-0.5f * size.x, -0.5f * size.y, size.x, size.y};
    }
    if (const RectTransform* parent = parentRect()) return RectIn(parent->rect());
    return Rect{-_pivot.x * _sizeDelta.x, -_pivot.y * _sizeDelta.y, _sizeDelta.x, _sizeDelta.y};
}

Rect RectTransform::RectIn(const Rect& aParentRect) const {
    // Anchors are fractions of the parent: 0.25 to 0.75 of a 400 wide parent plus a size delta of
    // 20 is 220 wide, from -110 to 110 with pivot 0.5. Equal anchors leave just the size delta.
    const Vector2 size = Vector2(aParentRect.width, aParentRect.height) * (_anchorMax - _anchorMin) + _sizeDelta;
    return Rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector3 RectTransform::ReferencePoint(const RectTransform& aParent) const { return ReferencePoint(aParent.rect()); }

Vector3 RectTransform::ReferencePoint(const Rect& aParentRect) const {
    const Rect& p = aParentRect;
    // The pivot picks the spot between the anchors: in a parent from -200 to 200 with anchors 0.25
    // and 0.75, pivot 0 gives -100 and pivot 0.5 gives 0.
    const Vector2 point = Vector2(p.x, p.y) + Vector2(p.width, p.height) * Lerp(_anchorMin, _anchorMax, _pivot);
    return {point.x, point.y, 0.0f};
}

Vector3 RectTransform::localPosition() const {
    if (IsOverlayRoot(_drivingCanvas)) return {0.0f, 0.0f, 0.0f};
    if (const RectTransform* parent = parentRect()) return ReferencePoint(*parent) + _anchoredPosition;
    return transform().localPosition();
}

void RectTransform::setLocalPosition(const Vector3& aPosition) {
    if (IsOverlayRoot(_drivingCanvas)) return;
    // Under a parent rect only the offset from the reference point is stored; otherwise Transform
    // and anchored position are both written so they agree.
    if (const RectTransform* parent = parentRect()) {
        _anchoredPosition = aPosition - ReferencePoint(*parent);
    } else {
        transform().setLocalPosition(aPosition);
        _anchoredPosition = aPosition;
    }
}

void RectTransform::setLocalY(float aY) {
    Vector3 p = localPosition();
    p.y = aY;
    setLocalPosition(p);
}

glm::mat4 RectTransform::ParentMatrix() const {
    if (const RectTransform* parent = parentRect()) return parent->localToWorldMatrix();
    const Transform* parent = transform().parent();
    return parent ? parent->localToWorldMatrix() : glm::mat4(1.0f);
}

glm::mat4 RectTransform::localToWorldMatrix() const { return layout().localToWorld; }

RectTransform::Layout RectTransform::OwnLayout() const {
    if (IsOverlayRoot(_drivingCanvas)) {
        const Vector2 half = Canvas::screenSize() * 0.5f;
        const float s = _drivingCanvas->scaleFactor();
        // Moves the origin to the screen's centre and turns canvas units into pixels: the corner
        // -480, -270 at scale 2 lands on 0, 0 of a 1920 by 1080 screen.
        return {glm::scale(glm::translate(glm::mat4(1.0f), Vector3(half.x, half.y, 0.0f)), Vector3(s, s, s)), rect()};
    }
    return {transform().localToWorldMatrix(), rect()};
}

RectTransform::Layout RectTransform::layout() const {
    if (const RectTransform* parent = parentRect()) return LayoutIn(parent->layout());
    return OwnLayout();
}

RectTransform::Layout RectTransform::LayoutIn(const Layout& aParent) const {
    const Vector3 local = ReferencePoint(aParent.rect) + _anchoredPosition;
    return {aParent.localToWorld * LocalMatrix(local, transform()), RectIn(aParent.rect)};
}

Vector3 RectTransform::position() const { return Vector3(localToWorldMatrix()[3]); }

void RectTransform::setPosition(const Vector3& aPosition) {
    if (IsOverlayRoot(_drivingCanvas)) return;
    if (!parentRect()) {
        transform().setPosition(aPosition);
        // Read back after the move, because the anchored position is local and the argument is a
        // world position.
        _anchoredPosition = transform().localPosition();
        return;
    }
    const glm::mat4 inverse = glm::inverse(ParentMatrix());
    setLocalPosition(Vector3(inverse * glm::vec4(aPosition, 1.0f)));
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& aCorners) const {
    const Rect r = rect();
    // Corners run clockwise from bottom left, and GetWorldCorners keeps that order.
    aCorners[0] = {r.x, r.y, 0.0f};
    aCorners[1] = {r.x, r.y + r.height, 0.0f};
    aCorners[2] = {r.x + r.width, r.y + r.height, 0.0f};
    aCorners[3] = {r.x + r.width, r.y, 0.0f};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& aCorners) const {
    GetLocalCorners(aCorners);
    const glm::mat4 m = localToWorldMatrix();
    for (Vector3& c : aCorners) c = Vector3(m * glm::vec4(c, 1.0f));
}

namespace {
// Overlay: world space is screen space; the ray runs along z through the point.
bool OverlayPointToLocal(const glm::mat4& aLocalToWorld, Vector2 aScreenPoint, Vector2& aLocalPoint) {
    const glm::mat4 inverse = glm::inverse(aLocalToWorld);
    const Vector3 origin = Vector3(inverse * glm::vec4(aScreenPoint, 0.0f, 1.0f));
    const Vector3 direction = Vector3(inverse * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    // Without a z component the ray runs parallel to the rect's plane, which is seen edge-on, and
    // has no single crossing point.
    if (std::abs(direction.z) < 1e-12f) return false;
    const float t = -origin.z / direction.z;
    const Vector3 p = origin + direction * t;
    // A zero scale has no inverse, and the NaN it can produce passes the comparison above, so the
    // result is tested too; aLocalPoint keeps its old value on failure.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    aLocalPoint = {p.x, p.y};
    return true;
}

bool InRect(Vector2 aLocal, const Rect& aRect) {
    return aLocal.x >= aRect.x && aLocal.x <= aRect.x + aRect.width && aLocal.y >= aRect.y &&
           aLocal.y <= aRect.y + aRect.height;
}
} // namespace

bool RectTransform::ScreenPointToLocalPoint(Vector2 aScreenPoint, Vector2& aLocalPoint) const {
    return OverlayPointToLocal(localToWorldMatrix(), aScreenPoint, aLocalPoint);
}

bool RectTransform::ScreenPointToLocalPoint(const Layout& aLayout, Vector2 aScreenPoint, Vector2& aLocalPoint) {
    return OverlayPointToLocal(aLayout.localToWorld, aScreenPoint, aLocalPoint);
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 aScreenPoint, const glm::mat4& aViewProjection, Vector2 aScreenSize,
                                            Vector2& aLocalPoint) const {
    if (aScreenSize.x <= 0.0f || aScreenSize.y <= 0.0f) return false;
    const glm::mat4 toLocal = glm::inverse(aViewProjection * localToWorldMatrix());
    // Maps pixels to the -1 to 1 range: 480 of 1920 becomes -0.5.
    const Vector2 ndc = aScreenPoint / aScreenSize * 2.0f - 1.0f;
    // Takes the pixel back from the near and far clip planes; once divided by w, the two points
    // span the view ray in local space.
    glm::vec4 nearPoint = toLocal * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = toLocal * glm::vec4(ndc, 1.0f, 1.0f);
    if (std::abs(nearPoint.w) < 1e-12f || std::abs(farPoint.w) < 1e-12f) return false;
    const Vector3 a = Vector3(nearPoint) / nearPoint.w;
    const Vector3 b = Vector3(farPoint) / farPoint.w;
    const Vector3 d = b - a;
    if (std::abs(d.z) < 1e-12f) return false;
    const float t = -a.z / d.z;
    // Negative t puts the crossing on the viewer's side of the near plane; t above 1, past the far
    // plane, is accepted.
    if (t < 0.0f) return false;
    const Vector3 p = a + d * t;
    aLocalPoint = {p.x, p.y};
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool RectTransform::ContainsScreenPoint(Vector2 aScreenPoint) const { return Contains(layout(), aScreenPoint); }

bool RectTransform::Contains(const Layout& aLayout, Vector2 aScreenPoint) {
    Vector2 local;
    // The order matters: local is unset when the conversion fails, and && then keeps InRect from
    // reading it.
    return OverlayPointToLocal(aLayout.localToWorld, aScreenPoint, local) && InRect(local, aLayout.rect);
}

} // namespace Platform::UI
