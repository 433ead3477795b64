#pragma once
// The full-screen cover over level changes. Its view is made up (visible) when the controller
// joins the Menu, so the cover hides the game from the first frame until the level is ready;
// Show and Hide raise and lift it at once, whatever the delay. The controller hands the view a
// completion hook with each Show and Hide (raise the event, then run the one-shot callback), but
// the view never runs them, so the completion events and callbacks never fire.
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"
#include "Platform/Events/Callback.h"
#include "Platform/Events/Event.h"
#include "Scripts/UI/Controllers/IController.h"

#include <functional>
#include <tuple>

namespace Zumbrat {

class Game;
class TransitionView;

class TransitionController final : public IController, public Hivekit::Core::ISystem {
public:
    static constexpr const char* kViewPath = "UI/TransitionView/TransitionView";

    using TransitionControllerDelegate = std::function<void()>;

    Platform::Event<> EventShowComplete;
    Platform::Event<> EventHideComplete;

    Platform::Ref<Zumbrat::Game> Game_;
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectField(&TransitionController::Game_)};

    void AddedToEngine() override;
    // Destroys the cover's object.
    void RemovedFromEngine() override;

    void Show() override { Show(0.0f); }
    // The delay is not waited for: the cover goes up at once.
    TransitionController& Show(float aDelay);
    void Hide() override;
    // The cover is up from its creation, so this changes nothing.
    TransitionController& ShowImmediately() { return *this; }

    TransitionController& OnShowComplete(TransitionControllerDelegate aCallback) {
        _finishShowingCallback.Set(std::move(aCallback));
        return *this;
    }
    TransitionController& OnHideComplete(TransitionControllerDelegate aCallback) {
        _finishHidingCallback.Set(std::move(aCallback));
        return *this;
    }

    // Only check that the cover has a preloader; nothing shows one.
    TransitionController& ShowPreloader(bool aVisible);
    TransitionController& ShowPreloaderImmediately(bool aVisible);

    bool IsVisible() const;
    const Platform::Ref<TransitionView>& View() const { return _view; }

private:
    void ShowFinished();
    void HideFinished();

    Platform::Ref<TransitionView> _view;
    Platform::Callback<> _finishShowingCallback;
    Platform::Callback<> _finishHidingCallback;
};

} // namespace Zumbrat
