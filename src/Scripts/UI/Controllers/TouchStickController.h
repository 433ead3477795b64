#pragma once
// The touch stick's controller: makes the stick's view (hidden) under the canvas root; the play
// state shows it and the time-up state hides and resets it. The input system reads Direction and
// IsTouched every frame.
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

    // The stick's direction (zero when not touched) and whether a finger is down.
    Platform::Vector2 Direction() const { return _direction; }
    bool IsTouched() const { return _touched; }
    void SetInput(Platform::Vector2 aDirection, bool aTouched) {
        _direction = aDirection;
        _touched = aTouched;
    }
    void ResetJoystick();

    bool IsVisible() const;
    const Platform::Ref<TouchStickView>& View() const { return _view; }

private:
    Platform::Ref<TouchStickView> _view;
    Platform::Vector2 _direction{0.0f};
    bool _touched = false;
};

} // namespace Zumbrat
