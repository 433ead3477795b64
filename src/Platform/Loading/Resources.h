#pragma once
// Resources: loading of data assets, templates and raw files from "<assets>/Resources/" by
// path, e.g. Resources::Load<KivPoolPreset>("Pools/sounds_pool").
//
// A path names a file without its ending; the ending comes from the kind of resource asked for
// (ResourceKind.h): Load<SomeDataAsset> reads "<path>.asset.json", Load<Template> reads
// "<path>.template.json", LoadText / LoadBytes / Load<TextAsset> read "<path>.txt",
// "<path>.json" or "<path>.bytes" (the first that exists).
//
// Paths are checked before any file is touched (ResourcePath.h): an absolute path, "..", a
// backslash or an empty segment is refused with a logged error and never opened.
//
// Every resource is read and checked whole; anything wrong (missing file, bad JSON, unknown
// type or field, bad value, a reference that does not load) logs one error naming the file
// and field and loads nothing. Loaded resources are cached per path and kind for the run
// (reset with the statics); failures are not cached, so a fixed file loads on the next try.
#include "Platform/Core/Bytes.h"
#include "Platform/Core/Ref.h"
#include "Platform/Log/Debug.h"
#include "Platform/Resources/ResourceKind.h"
#include "Platform/Serialization/TypeName.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class ResourceSource;

class Resources {
public:
    // The resource at aPath as a T (a data asset type, Template or TextAsset); empty, with a
    // logged error, if it does not load or is not a T.
    template <class T>
    static Ref<T> Load(std::string_view aPath);
    static Ref<Template> LoadTemplate(std::string_view aPath) { return Load<Template>(aPath); }
    static std::optional<std::string> LoadText(std::string_view aPath);
    static std::optional<Bytes> LoadBytes(std::string_view aPath);

    // The resource at aPath of that kind, whatever its type; empty with a logged error on failure.
    static Ref<Object> LoadObject(std::string_view aPath, ResourceKind aKind);

    // This loader for the reads of data files (the resources their fields name).
    static const ResourceSource& Source();

    static bool IsCached(std::string_view aPath, ResourceKind aKind);
    static std::size_t CachedCount();

    struct Internal {
        // As LoadObject, but throws LoadError instead of logging (loads nested in another file).
        static Ref<Object> LoadOrThrow(const std::string& aPath, ResourceKind aKind);
    };
};

template <class T>
Ref<T> Resources::Load(std::string_view aPath) {
    Ref<Object> loaded = LoadObject(aPath, ResourceKindOf<T>());
    if (!loaded) return {};
    Ref<T> typed = loaded.template Cast<T>();
    if (!typed) {
        Debug::LogError("Resources: \"" + std::string(aPath) + "\" is a " + QualifiedTypeName(typeid(*loaded.Get())) +
                        ", not a " + QualifiedTypeName<T>());
    }
    return typed;
}

} // namespace Platform
