#pragma once
// Registers the level-flow types (LevelLoader, LevelManager, LevelsPreset, Location, and the
// KivEntity that level scenes are made of) with the serialization registry, so scene and asset
// files can name them. Safe to call more than once.
namespace Zumbrat {

void RegisterLevelTypes();

} // namespace Zumbrat
