#pragma once
// AssetRoot: the folder our data files live in, found at run time:
//   1. a test override (SetOverride), else
//   2. the environment variable STUBWERK_ASSETS, else
//   3. "assets" beside the executable, if that folder exists, else
//   4. "<source dir>/assets" (the build's STUBWERK_SOURCE_DIR).
// Inside it: "Resources/" (Resources::Load) and "Scenes/" (SceneLoader).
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

    // Reads the file at aRelative (under the root) whole. False if it is missing or not a
    // regular file.
    static bool ReadFile(const std::string& aRelative, std::string& aOut);
    static bool Exists(const std::string& aRelative);

    static void Reset();
};

} // namespace Platform
