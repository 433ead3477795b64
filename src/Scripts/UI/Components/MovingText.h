#pragma once
// MovingText: one floating "+" label of the HUD. Move() puts it back where it was when it woke,
// fully visible, then raises it to the local height MoveYPos while it fades out, both over
// AnimationDuration (the tweens' default ease), and switches its object off at the end. A move
// started while one runs replaces it: the label jumps back to the start, and the earlier move
// no longer switches it off.
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"
#include "Platform/Tween/Sequence.h"

#include <string_view>
#include <tuple>

namespace Platform::UI {
class CanvasGroup;
class Label;
class RectTransform;
} // namespace Platform::UI

namespace Zumbrat {

class MovingText : public Platform::Behaviour {
public:
    Platform::Ref<Platform::UI::Label> Text;
    Platform::Ref<Platform::UI::CanvasGroup> CanvasGroup;
    float MoveYPos = 0.0f;
    float AnimationDuration = 0.3f;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"Text", &MovingText::Text},
        Platform::Field{"CanvasGroup", &MovingText::CanvasGroup},
        Platform::Field{"MoveYPos", &MovingText::MoveYPos},
        Platform::Field{"AnimationDuration", &MovingText::AnimationDuration},
    };

    // Takes the own rect and the world position each showing starts from.
    void Awake() override;
    void OnDestroy() override;

    MovingText& SetText(std::string_view aText);
    MovingText& Activate();
    MovingText& Move();

    Platform::Vector3 StartPosition() const { return _startPos; }

private:
    Platform::Ref<Platform::UI::RectTransform> Transform;
    Platform::Vector3 _startPos{0.0f};
    Platform::Sequence _seq;
};

} // namespace Zumbrat
