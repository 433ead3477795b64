#pragma once
// The loading indicator inside the transition cover. Nothing shows it: its Show and Hide do
// nothing, and the cover's template may leave it out.
#include "Scripts/UI/Views/ViewBase.h"

namespace Zumbrat {

class PreloaderView : public ViewBase {
public:
    void Show() override {}
    void Hide() override {}
};

} // namespace Zumbrat
