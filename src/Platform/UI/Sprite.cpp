/*
 * Loads a sprite's atlas on demand and converts its texel rect to texture coordinates.
 */
#include "Platform/UI/Sprite.h"

#include "Platform/Render/Texture.h"

namespace Platform::UI {

const Ref<Texture>& Sprite::Atlas() const {
    if (!_tried) {
        // Set before loading, so a failed load is not repeated on every query.
        _tried = true;
        if (!texture.empty()) _atlas = Texture::Load(texture);
    }
    return _atlas;
}

Vector4 Sprite::Uv() const {
    const Ref<Texture>& atlas = Atlas();
    if (!atlas || rect.z <= 0.0f || rect.w <= 0.0f) return {0.0f, 0.0f, 1.0f, 1.0f};
    const auto w = static_cast<float>(atlas->data().width);
    const auto h = static_cast<float>(atlas->data().height);
    if (w <= 0.0f || h <= 0.0f) return {0.0f, 0.0f, 1.0f, 1.0f};
    // In an atlas 256 wide, x 64 and width 32 give u from 0.25 to 0.375.
    return {rect.x / w, rect.y / h, (rect.x + rect.z) / w, (rect.y + rect.w) / h};
}

} // namespace Platform::UI
