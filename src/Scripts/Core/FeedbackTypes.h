#pragma once
// Registers the sound, effect and haptic components and the haptic config asset with the
// serialization registry. Safe to call more than once.
namespace Zumbrat {

void RegisterFeedbackTypes();

} // namespace Zumbrat
