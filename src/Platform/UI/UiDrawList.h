#pragma once
// The UI pass's output for one frame: plain data a UI renderer draws, in order. Vertices are in
// screen pixels (origin bottom-left) for overlay canvases, in world units for world-space
// canvases (drawn with viewProjection, depth-tested). One command per graphic, or per texture
// change inside one (a label's bold run); the GLES renderer merges neighbours with equal state.
// The vectors keep their capacity from frame to frame.
#include "Platform/Math/Rect.h"
#include "Platform/Math/Vector.h"
#include "Platform/UI/StencilCompare.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <vector>

namespace Platform {
class GameObject;
}

namespace Platform::UI {

// A texture as the UI renderer sees it: a key that never repeats in the process (the texture's
// instance id, or a font atlas's) and the pixels to upload the first time the key is seen.
struct UiTextureRef {
    std::uint64_t key = 0; // 0: no texture (white)
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int channels = 4;      // 4: RGBA; 1: coverage (glyphs), drawn as white with that alpha
    friend bool operator==(const UiTextureRef& aA, const UiTextureRef& aB) { return aA.key == aB.key; }
};

struct UiVertex {
    Vector3 position{0.0f};
    Vector2 uv{0.0f};
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

enum class UiSpace : std::uint8_t { Screen, World };

struct UiDrawCommand {
    UiTextureRef texture;
    StencilState stencil;
    UiSpace space = UiSpace::Screen;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    // For tests and tools: the object drawn, the first vertex colour, and the bounds of the
    // command's vertices (x, y of the positions).
    const GameObject* source = nullptr;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Rect bounds;
};

struct UiDrawList {
    Vector2 screenSize{0.0f};
    glm::mat4 viewProjection{1.0f}; // for World commands
    bool hasWorldCamera = false;
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        hasWorldCamera = false;
    }
};

} // namespace Platform::UI
