/*
 * Plays a label's rise and fade as one tween sequence. Calls chain in the order SetText, Activate,
 * Move, and Move relies on the rect and start position taken in Awake. The sequence is kept in
 * _seq so that a new move or the object's destruction can stop it.
 */
#include "Scripts/UI/Components/MovingText.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Helpers/TweenExtensions.h"

namespace Zumbrat {

void MovingText::Awake() {
    Transform = GetComponent<Platform::UI::RectTransform>();
    if (Transform) _startPos = Transform->position();
}

void MovingText::OnDestroy() { Platform::Extensions::KillMe(_seq); }

MovingText& MovingText::SetText(std::string_view aText) {
    if (Text) Text->setText(aText);
    return *this;
}

// Comes before Move in the chain: Move does nothing until Awake has found the rect.
MovingText& MovingText::Activate() {
    gameObject().SetActive(true);
    return *this;
}

MovingText& MovingText::Move() {
    // Stopped before the reset; otherwise the old tweens would go on writing the position and
    // alpha set below.
    Platform::Extensions::KillMe(_seq);
    if (!Transform) return *this;
    // The start is a world position, whereas the tween below drives only the local height, up or
    // down to MoveYPos.
    Transform->setPosition(_startPos);
    if (CanvasGroup) CanvasGroup->alpha = 1.0f;

    // The tweens reach the rect and the group through handles that read as none once they are
    // gone, and the sequence is linked to the object, so nothing outlives the label.
    const Platform::Ref<Platform::UI::RectTransform> rect = Transform;
    const Platform::Ref<Platform::UI::CanvasGroup> group = CanvasGroup;
    const Platform::Ref<Platform::GameObject> object = gameObjectRef();
    _seq = Platform::Sequence::Create();
    _seq.Append(Platform::Tweens::To<float>([rect] { return rect ? rect->localY() : 0.0f; },
                                            [rect](float aY) {
                                                if (rect) rect->setLocalY(aY);
                                            },
                                            MoveYPos, AnimationDuration));
    // Joined rather than appended, so the fade runs alongside the rise. Without a group the label
    // only moves.
    if (group) {
        _seq.Join(Platform::Tweens::To<float>([group] { return group ? group->alpha : 0.0f; },
                                              [group](float aAlpha) {
                                                  if (group) group->alpha = aAlpha;
                                              },
                                              0.0f, AnimationDuration));
    }
    _seq.OnComplete([object] {
        if (object) object->SetActive(false);
    });
    _seq.SetLink(object);
    return *this;
}

} // namespace Zumbrat
