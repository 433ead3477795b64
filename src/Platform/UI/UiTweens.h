#pragma once
// Tween factories over UI objects, on the tween library's generic value tween (Tweens::To). Each
// returns the running tween (default ease, scaled time) and is linked to its component, so it
// dies silently, without completion, when the object is destroyed; the start value is read when
// the tween starts (after its delay); tweens keep running on inactive objects. Local rotation and
// scale are the Transform's, so the transform factories (TweenScale, TweenLocalRotate) apply to a
// UI object's transform() as they are; these add what the RectTransform owns and the colours.
#include "Platform/Math/Vector.h"
#include "Platform/Tween/Tween.h"

namespace Platform::UI {

class CanvasGroup;
class Graphic;
class RectTransform;

// World position (for an overlay canvas: screen pixels), set back through the anchors.
Tween TweenMove(RectTransform& aRect, const Vector3& aEnd, float aDuration);
// Local position y (the other axes are read back at every step).
Tween TweenLocalMoveY(RectTransform& aRect, float aEnd, float aDuration);
Tween TweenAnchorPos(RectTransform& aRect, const Vector2& aEnd, float aDuration);
// Local scale (the Transform's).
Tween TweenScale(RectTransform& aRect, const Vector3& aEnd, float aDuration);
Tween TweenScale(RectTransform& aRect, float aEnd, float aDuration);
// A graphic's colour, or its alpha alone.
Tween TweenColor(Graphic& aGraphic, const Color& aEnd, float aDuration);
Tween TweenFade(Graphic& aGraphic, float aEndAlpha, float aDuration);
// A canvas group's alpha.
Tween TweenFade(CanvasGroup& aGroup, float aEndAlpha, float aDuration);

} // namespace Platform::UI
