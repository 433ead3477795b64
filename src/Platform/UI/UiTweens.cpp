/*
 * Wraps properties of rects, graphics and canvas groups as value tweens. Each factory passes Make
 * a getter and a setter for one property; Make guards both with a Ref, starts the tween through
 * Tweens::To and links it to the target. The setters go through the component's own interface, so
 * each step acts like a normal assignment from code.
 */
#include "Platform/UI/UiTweens.h"

#include "Platform/Core/Ref.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/RectTransform.h"

namespace Platform::UI {
namespace {

// The values are reached through a Ref: a destroyed target reads as none, and the link ends the
// tween before it is stepped again.
template <class T, class C, class Get, class Set>
Tween Make(C& aTarget, Get aGet, Set aSet, const T& aEnd, float aDuration) {
    // The lambdas outlive this call, so they capture the Ref by value and not the aTarget
    // reference.
    const Ref<C> target = RefTo(aTarget);
    // With the target gone the getter yields a default T and the setter does nothing, so a late
    // call does not touch a dead component.
    Tween tween = Tweens::To<T>([target, aGet]() -> T { return target ? aGet(*target) : T{}; },
                                [target, aSet](T aValue) {
                                    if (target) aSet(*target, aValue);
                                },
                                aEnd, aDuration);
    tween.SetLink(Ref<Object>(target));
    return tween;
}

} // namespace

Tween TweenMove(RectTransform& aRect, const Vector3& aEnd, float aDuration) {
    return Make<Vector3>(
        aRect, [](RectTransform& aR) { return aR.position(); }, [](RectTransform& aR, Vector3 aV) { aR.setPosition(aV); },
        aEnd, aDuration);
}

Tween TweenLocalMoveY(RectTransform& aRect, float aEnd, float aDuration) {
    return Make<float>(
        aRect, [](RectTransform& aR) { return aR.localY(); }, [](RectTransform& aR, float aV) { aR.setLocalY(aV); }, aEnd,
        aDuration);
}

Tween TweenAnchorPos(RectTransform& aRect, const Vector2& aEnd, float aDuration) {
    return Make<Vector2>(
        aRect, [](RectTransform& aR) { return aR.anchoredPosition(); },
        [](RectTransform& aR, Vector2 aV) { aR.setAnchoredPosition(aV); }, aEnd, aDuration);
}

Tween TweenScale(RectTransform& aRect, const Vector3& aEnd, float aDuration) {
    return Make<Vector3>(
        aRect, [](RectTransform& aR) { return aR.localScale(); }, [](RectTransform& aR, Vector3 aV) { aR.setLocalScale(aV); },
        aEnd, aDuration);
}

Tween TweenScale(RectTransform& aRect, float aEnd, float aDuration) {
    // All three axes end at the same value, z included: 1.2 becomes (1.2, 1.2, 1.2), even from an
    // uneven start.
    return TweenScale(aRect, Vector3(aEnd, aEnd, aEnd), aDuration);
}

Tween TweenColor(Graphic& aGraphic, const Color& aEnd, float aDuration) {
    // Covers all four channels, so a TweenFade running on the same graphic would write the same
    // alpha.
    return Make<Color>(
        aGraphic, [](Graphic& aG) { return aG.color(); }, [](Graphic& aG, Color aV) { aG.setColor(aV); }, aEnd, aDuration);
}

Tween TweenFade(Graphic& aGraphic, float aEndAlpha, float aDuration) {
    return Make<float>(
        aGraphic, [](Graphic& aG) { return aG.color().a; },
        [](Graphic& aG, float aV) {
            // The colour is read afresh at each step and only its alpha replaced, so a red, green
            // or blue changed during the fade is kept.
            Color c = aG.color();
            c.a = aV;
            aG.setColor(c);
        },
        aEndAlpha, aDuration);
}

Tween TweenFade(CanvasGroup& aGroup, float aEndAlpha, float aDuration) {
    // UiPass multiplies this alpha into everything below the group, leaving the graphics' own
    // colours alone: group 0.5 over a graphic at 0.8 draws at 0.4.
    return Make<float>(
        aGroup, [](CanvasGroup& aG) { return aG.alpha; }, [](CanvasGroup& aG, float aV) { aG.alpha = aV; }, aEndAlpha,
        aDuration);
}

} // namespace Platform::UI
