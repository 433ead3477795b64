#pragma once
// The full-screen cover over level changes. It is up from its creation; Show and Hide raise
// and lift it at once. Until the cover view exists only its flag changes; the completion events
// and callbacks are kept and never run, as the view never reports completion.
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Platform/Events/Callback.h"
#include "Platform/Events/Event.h"
#include "Scripts/UI/Controllers/IController.h"

#include <functional>

namespace Zumbrat {

class TransitionController final : public IController, public Hivekit::Core::ISystem {
public:
    using TransitionControllerDelegate = std::function<void()>;

    Platform::Event<> EventShowComplete;
    Platform::Event<> EventHideComplete;

    void AddedToEngine() override { _visible = true; }
    void RemovedFromEngine() override {}

    void Show() override { Show(0.0f); }
    // The delay is not waited for: the cover goes up at once.
    TransitionController& Show(float aDelay) {
        (void)aDelay;
        _visible = true;
        return *this;
    }
    void Hide() override { _visible = false; }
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

    bool IsVisible() const { return _visible; }

private:
    Platform::Callback<> _finishShowingCallback;
    Platform::Callback<> _finishHidingCallback;
    bool _visible = false;
};

} // namespace Zumbrat
