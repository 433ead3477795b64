#pragma once
// Registers every type the shipped level scenes and their data assets name (creature, props,
// level settings, boss stage, the physics and render components they are built from) with the
// serialization registry, the level-flow types included. Safe to call more than once.
// Call it at start-up with the other registrations, before the first level loads.
namespace Zumbrat {

void RegisterLevelContentTypes();

} // namespace Zumbrat
