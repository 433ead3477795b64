#pragma once
// Registers every type the start scene and the game's data files name with the serialization
// registry (the level and pool types included). Call once at start-up; calling again is a no-op.
namespace Zumbrat {

void RegisterGameTypes();

} // namespace Zumbrat
