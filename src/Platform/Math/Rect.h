#pragma once
// An axis-aligned rectangle: its corner (x, y) and its size, in 32-bit floats, as the engine's.
namespace Platform {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace Platform
