#pragma once
// Level look-ups shared by the benchmarks that measure the shipped levels.
#include "Scripts/Configs/LevelsPreset.h"

#include "Platform/Loading/Resources.h"
#include "Platform/Loading/SceneLoader.h"
#include "Platform/Resources/AssetRoot.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace Bench {

inline constexpr const char* kLevelsPreset = "Zumbrat/Levels/LevelsPreset";

// The preset's level with the biggest scene file (the most props); empty if none.
inline std::string LargestLevel() {
    auto preset = Platform::Resources::Load<Zumbrat::LevelsPreset>(kLevelsPreset);
    std::string largest;
    std::uintmax_t largestSize = 0;
    if (!preset) return largest;
    for (const auto& level : preset->levels) {
        std::error_code error;
        const auto size = std::filesystem::file_size(
            Platform::AssetRoot::Root() / Platform::SceneLoader::SceneFile(level.sceneName), error);
        if (!error && size > largestSize) {
            largestSize = size;
            largest = level.sceneName;
        }
    }
    return largest;
}

} // namespace Bench
