#pragma once
// Button: a click is a press and a release of the primary (left) button or a finger on the same
// button, while it is active, enabled and interactable (its own flag and every canvas group
// above it). onClick runs its listeners then, over a snapshot. The colour-tint transition sets
// the target graphic's state tint: normal, pressed while held, disabled while not interactable.
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/EnumNames.h"
#include "Platform/Serialization/Field.h"
#include "Platform/UI/PointerHandlers.h"
#include "Platform/UI/UiEvent.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <utility>

namespace Platform::UI {

class Graphic;

enum class Transition : std::uint8_t { None, ColorTint };

struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;

    static constexpr auto kFields = std::tuple{
        Field{"normalColor", &ColorBlock::normalColor},
        Field{"pressedColor", &ColorBlock::pressedColor},
        Field{"disabledColor", &ColorBlock::disabledColor},
        Field{"colorMultiplier", &ColorBlock::colorMultiplier},
    };

};

} // namespace Platform::UI

namespace Platform {
template <>
struct EnumNames<UI::Transition> {
    static constexpr std::array<std::pair<UI::Transition, std::string_view>, 2> values{
        {{UI::Transition::None, "None"}, {UI::Transition::ColorTint, "ColorTint"}}};
};
} // namespace Platform

namespace Platform::UI {

class Button : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    UiEvent onClick;

    bool interactable() const { return _interactable; }
    void setInteractable(bool aInteractable);
    // Own flag, enabled and active, and no canvas group above forbids it.
    bool IsInteractable() const;
    bool isPressed() const { return _pressed; }

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic the transition tints (set in the file; the image on the object if empty).
    Ref<Graphic> targetGraphic;

    // Runs onClick as a click would (when interactable).
    void Press();

    void OnPointerDown(PointerEventData& aEventData) override;
    void OnPointerUp(PointerEventData& aEventData) override;
    void OnPointerClick(PointerEventData& aEventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyTint();

    bool _interactable = true;
    bool _pressed = false;

public:
    static constexpr auto kFields = std::tuple{
        Field{"interactable", &Button::_interactable},
        Field{"transition", &Button::transition},
        Field{"colors", &Button::colors},
        Field{"targetGraphic", &Button::targetGraphic},
    };
};

} // namespace Platform::UI
