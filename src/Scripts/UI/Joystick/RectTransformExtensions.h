#pragma once
// RectTransformExtensions: re-anchoring and re-pivoting a UI rect without moving it on screen.
//
// SetAnchorWithKeepingPosition(rect, minX, minY, maxX, maxY), with the parent rect's size (W, H),
// the old anchors and the pivot p:
//   dMin = (new min - old min) * (W, H), dMax = (new max - old max) * (W, H)
//   anchors = new; sizeDelta += dMin - dMax; anchoredPosition -= dMax * p + dMin * (1 - p)
// A rect whose parent is not a UI rect logs "Parent cannot find." and stays as it is.
// SetPivotWithKeepingPosition moves the anchored position by the pivot change times sizeDelta.
#include "Platform/Math/Vector.h"

namespace Platform::UI {
class RectTransform;
}

class RectTransformExtensions {
public:
    RectTransformExtensions() = delete;

    static void SetAnchorWithKeepingPosition(Platform::UI::RectTransform& aRect, float aMinX, float aMinY, float aMaxX,
                                             float aMaxY);
    static void SetAnchorWithKeepingPosition(Platform::UI::RectTransform& aRect, float aX, float aY) {
        SetAnchorWithKeepingPosition(aRect, aX, aY, aX, aY);
    }
    static void SetAnchorWithKeepingPosition(Platform::UI::RectTransform& aRect, Platform::Vector2 aAnchor) {
        SetAnchorWithKeepingPosition(aRect, aAnchor.x, aAnchor.y, aAnchor.x, aAnchor.y);
    }
    static void SetAnchorWithKeepingPosition(Platform::UI::RectTransform& aRect, Platform::Vector2 aMin,
                                             Platform::Vector2 aMax) {
        SetAnchorWithKeepingPosition(aRect, aMin.x, aMin.y, aMax.x, aMax.y);
    }

    static void SetPivotWithKeepingPosition(Platform::UI::RectTransform& aRect, Platform::Vector2 aPivot);
    static void SetPivotWithKeepingPosition(Platform::UI::RectTransform& aRect, float aX, float aY) {
        SetPivotWithKeepingPosition(aRect, Platform::Vector2(aX, aY));
    }
};
