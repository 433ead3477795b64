#pragma once
// RectTransform: the layout of a UI object inside its parent's rectangle.
//
// It sits beside the object's Transform, which keeps the local rotation and scale; the local
// position of an object laid out in a parent RectTransform is this component's, computed on every
// query from the anchors, the pivot and the parent's rectangle (never cached, so a resized canvas
// is seen at once; a walk down a tree passes each level's layout to its children instead):
//
//   size          = parent size * (anchorMax - anchorMin) + sizeDelta
//   rect          = (-pivot * size, size)                   in the object's own space
//   localPosition = parent rect min + parent size * lerp(anchorMin, anchorMax, pivot)
//                   + anchoredPosition (z from anchoredPosition3D)
//
// An object whose parent has no RectTransform (the root of a world-space canvas, a rect under a
// plain object) has no parent rectangle: its size is sizeDelta and its position is its Transform's.
// The root of a screen-space overlay canvas is driven by its Canvas: its rectangle is the screen
// divided by the canvas's scale factor, centred, and its world space is screen pixels (origin
// bottom-left, the window events' space).
#include "Platform/Math/Rect.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Component.h"
#include "Platform/Serialization/Field.h"

#include <glm/mat4x4.hpp>

#include <array>
#include <tuple>

namespace Platform::UI {

class Canvas;

class RectTransform final : public Component {
public:
    static constexpr Family kFamily = Family::RectTransform;
    RectTransform() { SetFamily(kFamily); }

    Vector2 anchorMin() const { return _anchorMin; }
    void setAnchorMin(Vector2 aValue) { _anchorMin = aValue; }
    Vector2 anchorMax() const { return _anchorMax; }
    void setAnchorMax(Vector2 aValue) { _anchorMax = aValue; }
    Vector2 pivot() const { return _pivot; }
    void setPivot(Vector2 aValue) { _pivot = aValue; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    void setSizeDelta(Vector2 aValue) { _sizeDelta = aValue; }
    Vector2 anchoredPosition() const { return {_anchoredPosition.x, _anchoredPosition.y}; }
    void setAnchoredPosition(Vector2 aValue) { _anchoredPosition = {aValue.x, aValue.y, _anchoredPosition.z}; }
    const Vector3& anchoredPosition3D() const { return _anchoredPosition; }
    void setAnchoredPosition3D(const Vector3& aValue) { _anchoredPosition = aValue; }

    // Local rotation and scale are the Transform's (shortcuts).
    Vector3 localScale() const;
    void setLocalScale(const Vector3& aScale);
    Quaternion localRotation() const;
    void setLocalRotation(const Quaternion& aRotation);
    // Euler z in degrees, for flat turns (a dial's needle).
    void setLocalRotationZ(float aDegrees);

    // --- Derived, computed on query. ---
    Rect rect() const;
    // The parent's RectTransform, or nullptr (root of a canvas, or under a plain object).
    RectTransform* parentRect() const;
    // The canvas driving this rect as its root, or nullptr.
    Canvas* drivingCanvas() const { return _drivingCanvas; }

    Vector3 localPosition() const;
    // Keeps the anchors: moves anchoredPosition3D so localPosition() reads aPosition.
    void setLocalPosition(const Vector3& aPosition);
    Vector3 position() const;
    // Converts back through the parents to anchoredPosition3D.
    void setPosition(const Vector3& aPosition);
    float localY() const { return localPosition().y; }
    void setLocalY(float aY);

    // Own space to world space (for an overlay canvas, to screen pixels).
    glm::mat4 localToWorldMatrix() const;

    // rect() and localToWorldMatrix() together, from one walk up the parent rects (each level's
    // matrix needs its parent's rectangle as well as its parent's matrix).
    struct Layout {
        glm::mat4 localToWorld{1.0f};
        Rect rect;
    };
    Layout layout() const;
    // The layout given the parent rect's own (aParent is parentRect()->layout(); the caller
    // walking down a tree has it already): the same values as layout().
    Layout LayoutIn(const Layout& aParent) const;
    // ContainsScreenPoint for a rect whose layout is aLayout.
    static bool Contains(const Layout& aLayout, Vector2 aScreenPoint);
    // ScreenPointToLocalPoint (overlay) for a rect whose layout is aLayout: a caller that needs
    // the rect too asks for layout() once instead of walking the parents twice.
    static bool ScreenPointToLocalPoint(const Layout& aLayout, Vector2 aScreenPoint, Vector2& aLocalPoint);
    // World corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(std::array<Vector3, 4>& aCorners) const;
    void GetLocalCorners(std::array<Vector3, 4>& aCorners) const;

    // The point aScreenPoint (pixels, origin bottom-left) in this rect's own space, on its plane.
    // Overlay canvases need no camera; for a world-space canvas pass the camera's view-projection
    // and the screen size. False when the ray misses the plane (or the matrix is singular).
    bool ScreenPointToLocalPoint(Vector2 aScreenPoint, Vector2& aLocalPoint) const;
    bool ScreenPointToLocalPoint(Vector2 aScreenPoint, const glm::mat4& aViewProjection, Vector2 aScreenSize,
                                 Vector2& aLocalPoint) const;
    // True when the screen point falls inside rect() (rotation and scale included).
    bool ContainsScreenPoint(Vector2 aScreenPoint) const;


    // Canvas sets itself here while it drives this rect.
    struct Internal {
        static void SetDrivingCanvas(RectTransform& aRect, Canvas* aCanvas) { aRect._drivingCanvas = aCanvas; }
    };

private:
    // The parent's world matrix and rectangle (when there is a parent rect).
    Vector3 ReferencePoint(const RectTransform& aParent) const;
    Vector3 ReferencePoint(const Rect& aParentRect) const;
    glm::mat4 ParentMatrix() const;
    Rect RectIn(const Rect& aParentRect) const;
    Layout OwnLayout() const; // without a parent rect

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector3 _anchoredPosition{0.0f};
    Canvas* _drivingCanvas = nullptr; // non-owning; the canvas on the same object

public:
    static constexpr auto kFields = std::tuple{
        Field{"anchorMin", &RectTransform::_anchorMin},
        Field{"anchorMax", &RectTransform::_anchorMax},
        Field{"pivot", &RectTransform::_pivot},
        Field{"sizeDelta", &RectTransform::_sizeDelta},
        Field{"anchoredPosition", &RectTransform::_anchoredPosition},
    };
};

} // namespace Platform::UI
