#pragma once
// Runs engine frames until what a test waits for holds, instead of a fixed number of frames.
#include "Platform/Loop/PlayerLoop.h"

#include <functional>

namespace TestSupport {

// Checks aDone, then runs one frame of aDelta seconds, up to aLimit frames; whether aDone held.
inline bool FramesUntil(const std::function<bool()>& aDone, int aLimit = 200, double aDelta = 1.0 / 64.0) {
    for (int i = 0; i < aLimit; ++i) {
        if (aDone()) return true;
        Platform::PlayerLoop::RunFrame(aDelta);
    }
    return aDone();
}

} // namespace TestSupport
