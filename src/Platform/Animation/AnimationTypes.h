#pragma once
// Registers the animation types data files may name ("Platform.Animator", the clip and
// controller assets).
namespace Platform {

void RegisterAnimationTypes();

} // namespace Platform
