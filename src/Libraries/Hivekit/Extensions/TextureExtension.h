#pragma once
// Texture helpers.
#include "Platform/Math/Rect.h"
#include "Platform/Render/Texture.h"

namespace Hivekit::Extensions::TextureExtension {

// The rectangle at (aX, aY) with the texture's width and height times aScale.
inline Platform::Rect GetRect(const Platform::Texture& aTexture, float aX = 0.0f, float aY = 0.0f, float aScale = 1.0f) {
    return {aX, aY, static_cast<float>(aTexture.data().width) * aScale, static_cast<float>(aTexture.data().height) * aScale};
}

} // namespace Hivekit::Extensions::TextureExtension
