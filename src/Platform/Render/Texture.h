#pragma once
// Texture: an image from the resources ("Resources/<path>.png" or ".tga", see ImageReader.h), read and
// checked once per path for the run and shared by every material that names it. Each renderer
// backend gets the texture uploaded once, on the first draw that needs it.
#include "Platform/Core/Ref.h"
#include "Platform/Render/TextureData.h"
#include "Platform/Render/RenderHandles.h"
#include "Platform/Resources/Asset.h"

#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

class IRenderer;

class Texture final : public Asset {
public:
    explicit Texture(TextureData aData) : _data(std::move(aData)) {}

    // The texture at aPath; empty, with one logged error naming the file (and line), when the path
    // is refused, the file is missing or it does not read. Failures are not cached, so a fixed
    // file loads on the next try.
    static Ref<Texture> Load(std::string_view aPath);
    static bool IsCached(std::string_view aPath);

    const TextureData& data() const { return _data; }

    // This texture's handle in aRenderer, uploading it on first use; none if the backend refuses it.
    TextureHandle Upload(IRenderer& aRenderer);

private:
    TextureData _data;
    // Non-owning keys: a backend outlives the frames that draw with it, and the texture cache is
    // reset with the statics, as backends are swapped.
    std::vector<std::pair<const IRenderer*, TextureHandle>> _uploads;
};

} // namespace Platform
