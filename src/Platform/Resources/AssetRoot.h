#pragma once
// AssetRoot: the folder our data files live in, found at run time:
//   1. a test override (SetOverride), else
//   2. the environment variable STUBWERK_ASSETS, else
//   3. "assets" beside the executable, if that folder exists, else
//   4. "<source dir>/assets" (the build's STUBWERK_SOURCE_DIR).
// Inside it: "Resources/" (Resources::Load) and "Scenes/" (SceneLoader).
#include "Platform/Core/Result.h"

#include <filesystem>
#include <string>

namespace Platform {

class AssetRoot {
public:
    static std::filesystem::path Root();
    static std::filesystem::path ResourcesDir() { return Root() / "Resources"; }
    static std::filesystem::path ScenesDir() { return Root() / "Scenes"; }

    // Tests point the root at a folder of fixture files; reset with the statics.
    static void SetOverride(std::filesystem::path aRoot);
    static void ClearOverride();

    // Reads the file at aRelative (under the root) whole. Symbolic links are followed only
    // while the real path stays inside the root: what lies outside is refused, as data files
    // and downloads can hold links. Fails with "no such file" when it is missing or not a
    // regular file, else with why it was refused or unreadable.
    static Result<std::string> ReadFile(const std::string& aRelative);
    // A regular file is there (following links), whether or not ReadFile accepts it.
    static bool Exists(const std::string& aRelative);

    static void Reset();
};

} // namespace Platform
