#pragma once
// Decoded sound: interleaved signed 16-bit samples.
#include <cstdint>
#include <vector>

namespace Platform {

struct PcmData {
    int sampleRate = 44100;
    int channels = 1; // 1 or 2
    std::vector<std::int16_t> samples; // frames x channels

    std::size_t frameCount() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    // Seconds at pitch 1.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(frameCount()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

} // namespace Platform
