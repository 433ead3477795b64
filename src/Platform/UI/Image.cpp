/*
 * Turns a sprite and a rect into one quad (simple or filled) or up to nine (sliced), after handing
 * the sprite's atlas to the mesh builder. Positions in the rect and UVs in the atlas are worked
 * out in parallel. A change to one set needs the matching change to the other, or the picture
 * shifts against its quad.
 */
#include "Platform/UI/Image.h"

#include "Platform/Render/Texture.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UiMeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {
namespace {

// The key is the atlas's instance id, so sprites cut from one atlas share a texture; the pixel
// pointer refers into the atlas's own data, which has to stay alive while it is used.
UiTextureRef TextureOf(const Sprite* aSprite) {
    if (!aSprite) return {};
    const Ref<Texture>& atlas = aSprite->Atlas();
    if (!atlas) return {};
    const TextureData& d = atlas->data();
    return UiTextureRef{static_cast<std::uint64_t>(atlas->GetInstanceID()), d.rgba.data(), d.width, d.height, 4};
}

} // namespace

void Image::setFillAmount(float aAmount) {
    // Non-finite input becomes 0, as NaN would pass through std::clamp; positive infinity
    // therefore empties the image too.
    _fillAmount = std::isfinite(aAmount) ? std::clamp(aAmount, 0.0f, 1.0f) : 0.0f;
}

void Image::Populate(UiMeshBuilder& aBuilder, const Color& aColor) const {
    const Rect r = rectTransform().rect();
    const Sprite* sprite = _sprite.Get();
    aBuilder.SetTexture(TextureOf(sprite));
    const Vector4 uv = sprite ? sprite->Uv() : Vector4(0.0f, 0.0f, 1.0f, 1.0f);
    const Vector2 min{r.x, r.y};
    const Vector2 max{r.x + r.width, r.y + r.height};

    switch (_type) {
    case ImageType::Simple:
        aBuilder.AddQuad(min, max, {uv.x, uv.y}, {uv.z, uv.w}, aColor);
        return;
    case ImageType::FilledHorizontal:
    case ImageType::FilledVertical: {
        const float f = std::clamp(_fillAmount, 0.0f, 1.0f);
        if (f <= 0.0f) return;
        Vector2 m = max;
        Vector2 uvMax{uv.z, uv.w};
        if (_type == ImageType::FilledHorizontal) {
            // Cutting quad and UV by the same fraction crops the sprite instead of squeezing it:
            // at 0.25 a 200 wide rect gives a 50 wide quad showing the left quarter.
            m.x = min.x + (max.x - min.x) * f;
            uvMax.x = uv.x + (uv.z - uv.x) * f;
        } else {
            m.y = min.y + (max.y - min.y) * f;
            uvMax.y = uv.y + (uv.w - uv.y) * f;
        }
        aBuilder.AddQuad(min, m, {uv.x, uv.y}, uvMax, aColor);
        return;
    }
    case ImageType::Sliced:
        break;
    }

    // Nine-slice: borders keep their size (scaled down together when the rect is too small).
    Vector4 border = sprite ? sprite->border * _pixelsPerUnitMultiplier : Vector4(0.0f);
    const float spanX = border.x + border.z;
    const float spanY = border.y + border.w;
    if (spanX > r.width && spanX > 0.0f) {
        // Borders of 20 and 20 in a 30 wide rect give k = 0.75, so 15 each and no middle column.
        const float k = r.width / spanX;
        border.x *= k;
        border.z *= k;
    }
    if (spanY > r.height && spanY > 0.0f) {
        const float k = r.height / spanY;
        border.y *= k;
        border.w *= k;
    }
    const Vector4 texBorder = sprite ? sprite->border : Vector4(0.0f);
    const Vector2 uvSize{uv.z - uv.x, uv.w - uv.y};
    const Vector2 spriteSize = sprite ? sprite->size() : Vector2(1.0f);
    const float xs[4] = {min.x, min.x + border.x, max.x - border.z, max.x};
    const float ys[4] = {min.y, min.y + border.y, max.y - border.w, max.y};
    // UV cuts use the unscaled border, because the multiplier changes only the drawn size: 16
    // texels of a 64 wide sprite cut a quarter into the UV range.
    const float us[4] = {uv.x, uv.x + uvSize.x * (spriteSize.x > 0 ? texBorder.x / spriteSize.x : 0.0f),
                         uv.z - uvSize.x * (spriteSize.x > 0 ? texBorder.z / spriteSize.x : 0.0f), uv.z};
    const float vs[4] = {uv.y, uv.y + uvSize.y * (spriteSize.y > 0 ? texBorder.y / spriteSize.y : 0.0f),
                         uv.w - uvSize.y * (spriteSize.y > 0 ? texBorder.w / spriteSize.y : 0.0f), uv.w};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Empty cells are dropped, so a sprite without borders comes out as the single middle
            // quad.
            if (xs[x + 1] - xs[x] <= 0.0f || ys[y + 1] - ys[y] <= 0.0f) continue;
            aBuilder.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, aColor);
        }
    }
}

} // namespace Platform::UI
