/*
 * Rebuilds the same rotation from the angles field on each call, without smoothing.
 */
#include "Libraries/Essentials/VCam/Scripts/StaticAngleAim.h"

#include "Platform/Math/QuaternionMath.h"

namespace Essentials::VCam {

Platform::Quaternion StaticAngleAim::Aim(const Platform::Transform&, float) { return Platform::QuaternionMath::Euler(angles); }

} // namespace Essentials::VCam
