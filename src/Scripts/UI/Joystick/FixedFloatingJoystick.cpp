/*
 * Places the stick's ring around the base class's steering: the ring is set first, then the base
 * handler runs on it, then both images are shown or hidden together.
 */
#include "Scripts/UI/Joystick/FixedFloatingJoystick.h"

#include "Platform/UI/Image.h"
#include "Platform/UI/PointerEventData.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UI/Joystick/RectTransformExtensions.h"

void FixedFloatingJoystick::Start() {
    if (Platform::UI::RectTransform* base = BaseRect()) RectTransformExtensions::SetAnchorWithKeepingPosition(*base, 0.5f, 0.5f);
    if (background) {
        RectTransformExtensions::SetAnchorWithKeepingPosition(*background, 0.0f, 0.0f);
        InitPos = background->anchoredPosition();
    }
    Joystick::Start();
}

void FixedFloatingJoystick::OnPointerDown(Platform::UI::PointerEventData& aEventData) {
    // The ring moves before the base handler runs, because that handler measures the finger from
    // the ring's current centre; measured from the rest place, a press could read as a hard push.
    if (background) background->setAnchoredPosition(ScreenPointToAnchoredPosition(aEventData.position));
    Joystick::OnPointerDown(aEventData);
    SetImagesEnabled(true);
}

void FixedFloatingJoystick::OnPointerUp(Platform::UI::PointerEventData& aEventData) {
    if (background) background->setAnchoredPosition(InitPos);
    Joystick::OnPointerUp(aEventData);
    SetImagesEnabled(false);
}

void FixedFloatingJoystick::ResetJoystick() {
    // Only the stored position changes; the ring itself goes there on the next release.
    InitPos = Platform::Vector2(0.0f);
    SetImagesEnabled(false);
}

void FixedFloatingJoystick::SetImagesEnabled(bool aEnabled) {
    if (backgroundImage && backgroundImage->enabled() != aEnabled) backgroundImage->setEnabled(aEnabled);
    if (handleImage && handleImage->enabled() != aEnabled) handleImage->setEnabled(aEnabled);
}
