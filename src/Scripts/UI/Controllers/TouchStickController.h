#pragma once
// The touch stick's controller: makes the stick's view (hidden) under the canvas root; the play
// state shows it and the time-up state hides and resets it. The input system reads Direction and
// IsTouched every frame: the stick's direction, and whether it is off zero (the engine's
// approximate test).
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Scripts/UI/Controllers/IController.h"

#include <tuple>

namespace Zumbrat {

class Game;
class TouchStickView;

class TouchStickController final : public IController, public Hivekit::Core::ISystem {
public:
    static constexpr const char* kViewPath = "UI/TouchStickView/TouchStickView";

    Platform::Ref<Zumbrat::Game> Game_;
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectField(&TouchStickController::Game_)};

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Show() override;
    void Hide() override;

    // The engine's approximate zero: a squared length below this.
    static constexpr float kZeroSqrMagnitude = 9.99999944e-11f;

    // The stick's direction (zero when not touched, or without a stick).
    Platform::Vector2 Direction() const;
    bool IsTouched() const;
    // Zeroes the stick and centres its handle (for the time-up, which hides the stick while a
    // finger may be down: the hidden stick gets no release).
    void ResetJoystick();

    bool IsVisible() const;
    const Platform::Ref<TouchStickView>& View() const { return _view; }

private:
    Platform::Ref<TouchStickView> _view;
};

} // namespace Zumbrat
