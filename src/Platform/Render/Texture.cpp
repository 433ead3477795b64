/*
 * Turns a resource path into a shared Texture, and a Texture into a handle for one backend. Load
 * goes through cache lookup, path check, file choice, reading and decoding, and each failing step
 * logs and returns an empty Ref before the cache is touched. Upload works from the decoded image
 * the object holds, so no backend is needed until then.
 */
#include "Platform/Render/Texture.h"

#include "Platform/Core/Context.h"
#include "Platform/Log/Debug.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Render/ImageReader.h"
#include "Platform/Resources/AssetRoot.h"
#include "Platform/Resources/ResourcePath.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Platform {
namespace {
struct TextureCache {
    std::unordered_map<std::string, std::shared_ptr<Texture>> byPath;
};
std::unordered_map<std::string, std::shared_ptr<Texture>>& Cache() { return Context::Current().Get<TextureCache>().byPath; }
} // namespace

Ref<Texture> Texture::Load(std::string_view aPath) {
    auto& cache = Cache();
    const std::string path(aPath);
    // A hit can skip the path check, because only paths that passed it are ever inserted.
    if (auto it = cache.find(path); it != cache.end()) return Ref<Texture>(it->second);
    if (const std::string problem = ResourcePathProblem(path); !problem.empty()) {
        Debug::LogError("Texture: refused resource path \"" + PrintablePath(path) + "\": " + problem);
        return {};
    }
    // The first of the endings that is there is the file.
    const std::string png = "Resources/" + path + ".png";
    const std::string tga = "Resources/" + path + ".tga";
    // With both files present the .png wins; with neither, this picks the .tga name and the next
    // test fails.
    const std::string file = AssetRoot::Exists(png) ? png : tga;
    if (!AssetRoot::Exists(file)) {
        Debug::LogError("Texture: " + png + ": no such file (nor .tga)");
        return {};
    }
    const Result<std::string> bytes = AssetRoot::ReadFile(file);
    if (!bytes) {
        Debug::LogError("Texture: " + file + ": " + bytes.error());
        return {};
    }
    Result<TextureData> image = ReadImage(AsBytes(bytes.value()), file);
    if (!image) {
        Debug::LogError("Texture: " + image.error());
        return {};
    }
    auto texture = std::make_shared<Texture>(std::move(image).value());
    const auto slash = path.rfind('/');
    // "ui/icons/star" is named "star"; a path without a slash is used whole.
    texture->setName(slash == std::string::npos ? path : path.substr(slash + 1));
    // The cache's shared_ptr keeps the texture alive after callers drop theirs.
    cache.emplace(path, texture);
    return Ref<Texture>(texture);
}

bool Texture::IsCached(std::string_view aPath) { return Cache().count(std::string(aPath)) > 0; }

TextureHandle Texture::Upload(IRenderer& aRenderer) {
    for (const auto& [renderer, handle] : _uploads)
        if (renderer == &aRenderer) return handle;
    const TextureHandle handle = aRenderer.CreateTexture(_data);
    // A refused upload is remembered too, so it is not retried (and logged) every frame.
    _uploads.emplace_back(&aRenderer, handle);
    return handle;
}

} // namespace Platform
