#pragma once
// The full-screen cover over level changes. The controller raises and lifts it with Show(delay)
// and HideView, both at once (the delay is not waited for); the inherited Show and Hide do
// nothing. The completion hooks it is handed are kept and never run, so the cover never
// reports that showing or hiding has completed.
#include "Platform/Core/Ref.h"
#include "Platform/Events/Event.h"
#include "Platform/Serialization/Field.h"
#include "Scripts/UI/Views/PreloaderView.h"
#include "Scripts/UI/Views/ViewBase.h"

#include <functional>
#include <tuple>

namespace Zumbrat {

class TransitionView : public ViewBase {
public:
    using TransitionDelegate = std::function<void()>;

    Platform::Event<> EventShowComplete;
    Platform::Event<> EventHideComplete;
    // May be none.
    Platform::Ref<PreloaderView> preloader;

    static constexpr auto kFields = std::tuple{Platform::Field{"preloader", &TransitionView::preloader}};

    void Show() override {}
    void Hide() override {}

    TransitionView& Show(float aDelay) {
        (void)aDelay;
        gameObject().SetActive(true);
        return *this;
    }
    TransitionView& HideView() {
        gameObject().SetActive(false);
        return *this;
    }
    TransitionView& OnShowComplete(TransitionDelegate aCallback) {
        _showFinishCallback = std::move(aCallback);
        return *this;
    }
    TransitionView& OnHideComplete(TransitionDelegate aCallback) {
        _hideFinishCallback = std::move(aCallback);
        return *this;
    }

private:
    TransitionDelegate _showFinishCallback;
    TransitionDelegate _hideFinishCallback;
};

} // namespace Zumbrat
