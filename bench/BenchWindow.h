#pragma once
// The window the windowed benchmarks open: 1280 x 720, fixed in size, with vsync off so the swap
// never waits for a display's refresh. None, with aError set, when there is no display to open it on.
#include "Platform/Window/IWindow.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace Bench {

inline constexpr int kWindowWidth = 1280;
inline constexpr int kWindowHeight = 720;

inline std::optional<Platform::WindowSettings> BenchWindowSettings(std::string& aError) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        aError = "no display for the GLES backend";
        return std::nullopt;
    }
    Platform::WindowSettings settings;
    settings.width = kWindowWidth;
    settings.height = kWindowHeight;
    settings.vsync = false;
    settings.resizable = false;
    return settings;
}

} // namespace Bench
