#pragma once
// Sprite: a region of a UI atlas texture, with optional nine-slice borders. A data asset
// ("Resources/<path>.asset.json", type "Platform.UI.Sprite"), written by tools/uiatlas for every
// packed image:
//   texture  resource path of the atlas PNG
//   rect     [x, y, width, height] in texels, origin bottom-left
//   border   [left, bottom, right, top] in texels: the parts that do not stretch when sliced
// The texture is loaded on first use; a sprite whose texture does not load draws white.
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Resources/Asset.h"
#include "Platform/Serialization/Field.h"

#include <string>
#include <tuple>

namespace Platform {
class Texture;
}

namespace Platform::UI {

class Sprite final : public Asset {
public:
    std::string texture;
    Vector4 rect{0.0f};
    Vector4 border{0.0f};

    static constexpr auto kFields = std::tuple{
        Field{"texture", &Sprite::texture},
        Field{"rect", &Sprite::rect},
        Field{"border", &Sprite::border},
    };

    // The atlas (loaded once; empty when it does not load).
    const Ref<Texture>& Atlas() const;
    // Texture coordinates of the rect: (u0, v0) bottom-left, (u1, v1) top-right. The whole
    // texture without an atlas or rect.
    Vector4 Uv() const;
    Vector2 size() const { return {rect.z, rect.w}; }

private:
    mutable Ref<Texture> _atlas;
    mutable bool _tried = false;
};

} // namespace Platform::UI
