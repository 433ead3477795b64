#pragma once
// Registers the types of the levels' moving and scripted props (path movers and walkers with
// their paths, falling tables, spinners, shimmering props, material swappers, triggers and
// action lists) with the serialization registry. Safe to call more than once; called by
// RegisterLevelContentTypes.
namespace Zumbrat {

void RegisterLivingLevelTypes();

} // namespace Zumbrat
