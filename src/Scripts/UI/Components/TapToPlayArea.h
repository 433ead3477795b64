#pragma once
// TapToPlayArea: the lobby's touch surface. A click on it (a press and release of a finger or
// the primary button) presses the lobby view's tap-to-play button, which starts play unless the
// lobby tutorial has put it away. It sits on a full-screen object under the lobby view, with a
// raycast-target image and a UI button.
#include "Platform/Scene/Behaviour.h"

namespace Zumbrat {

class TapToPlayArea : public Platform::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    void Tapped();

    bool _wired = false;
};

} // namespace Zumbrat
