/*
 * Hands a scene's camera targets to the injected brain once, at start.
 */
#include "Scripts/Components/CameraTarget.h"

#include "Libraries/Essentials/VCam/Scripts/VirtualCameraBrain.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Libraries/Hivekit/Utils/A.h"

namespace Zumbrat {

void CameraTarget::Start() {
    Hivekit::Inject::KivInject::InjectMono(this);
    if (!CamBrain) {
        A::Error("No camera brain is registered; the camera target " + cameraName + " is not applied.", "[CameraTarget]");
        return;
    }
    // Targets are set before the switch, so the blend already heads for this scene's objects.
    CamBrain->SetTargetToVirtualCamera(cameraName, follow, lookAt);
    CamBrain->ChangeCamera(cameraName, true);
}

} // namespace Zumbrat
