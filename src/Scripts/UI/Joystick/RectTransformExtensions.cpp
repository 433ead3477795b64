/*
 * Rewrites a rect's anchors or pivot and then corrects its size and position values by the shift
 * this causes. The old values are read before the first setter runs, as the corrections are
 * differences from them.
 */
#include "Scripts/UI/Joystick/RectTransformExtensions.h"

#include "Platform/Log/Debug.h"
#include "Platform/Math/Rect.h"
#include "Platform/UI/RectTransform.h"

void RectTransformExtensions::SetAnchorWithKeepingPosition(Platform::UI::RectTransform& aRect, float aMinX, float aMinY,
                                                           float aMaxX, float aMaxY) {
    const Platform::UI::RectTransform* parent = aRect.parentRect();
    if (!parent) {
        Platform::Debug::LogError("Parent cannot find.", &aRect);
        return;
    }
    const Platform::Rect parentRect = parent->rect();
    const float width = parentRect.width;
    const float height = parentRect.height;
    const Platform::Vector2 oldMin = aRect.anchorMin();
    const Platform::Vector2 oldMax = aRect.anchorMax();
    const Platform::Vector2 pivot = aRect.pivot();

    // Each shift is in parent units. In a parent 200 wide, moving both x anchors from 0 to 0.5
    // shifts each by 100: the size term cancels and the position drops by 100. Moving only the
    // maximum from 0 to 1 takes 200 off sizeDelta and, with a centred pivot, 100 off the position.
    const float dMinX = (aMinX - oldMin.x) * width;
    const float dMaxX = (aMaxX - oldMax.x) * width;
    const float dMinY = (aMinY - oldMin.y) * height;
    const float dMaxY = (aMaxY - oldMax.y) * height;

    aRect.setAnchorMin({aMinX, aMinY});
    aRect.setAnchorMax({aMaxX, aMaxY});
    aRect.setSizeDelta(aRect.sizeDelta() + Platform::Vector2(dMinX - dMaxX, dMinY - dMaxY));
    aRect.setAnchoredPosition(aRect.anchoredPosition() - Platform::Vector2(dMaxX * pivot.x + dMinX * (1.0f - pivot.x),
                                                                           dMaxY * pivot.y + dMinY * (1.0f - pivot.y)));
}

void RectTransformExtensions::SetPivotWithKeepingPosition(Platform::UI::RectTransform& aRect, Platform::Vector2 aPivot) {
    const Platform::Vector2 oldPivot = aRect.pivot();
    const Platform::Vector2 size = aRect.sizeDelta();
    aRect.setPivot(aPivot);
    // Here sizeDelta stands for the size, which holds while the anchors coincide: at width 100, a
    // pivot going from 0 to 0.5 adds 50.
    aRect.setAnchoredPosition(aRect.anchoredPosition() + (aPivot - oldPivot) * size);
}
