/*
 * Turns a resource path and a kind into a live, cached object. Outside calls enter through
 * LoadObject, which logs failures, while resources named inside a file come back in through
 * Source() to Internal::LoadOrThrow, so an error deep in a nested file unwinds to the outermost
 * call. LoadOrThrow checks the path, consults the cache, guards against cycles and then picks the
 * reader for the kind. The cache and the list of loads in progress live in the current Context.
 */
#include "Platform/Loading/Resources.h"

#include "Platform/Core/Context.h"
#include "Platform/Loading/ObjectTree.h"
#include "Platform/Resources/AssetRoot.h"
#include "Platform/Resources/ResourcePath.h"
#include "Platform/Serialization/Json.h"
#include "Platform/Serialization/LoadError.h"
#include "Platform/Serialization/ReadContext.h"
#include "Platform/Serialization/TypeRegistry.h"

#include <algorithm>
#include <unordered_map>

namespace Platform {
namespace {
// Both members use the strings made by Key. The loading list works as a stack: a nested load
// pushes and pops its key before the outer one pops its own.
struct ResourcesState {
    std::unordered_map<std::string, std::shared_ptr<Object>> cache; // key: kind letter + path
    std::vector<std::string> loading;                               // keys being read (cycle guard)
};
ResourcesState& S() { return Context::Current().Get<ResourcesState>(); }

// The letter keeps kinds apart under one path: "Pools/a" is "d:Pools/a" as data and "x:Pools/a" as
// text, so neither can be returned for the other.
std::string Key(std::string_view aPath, ResourceKind aKind) {
    const char letter = aKind == ResourceKind::Data ? 'd' : (aKind == ResourceKind::Template ? 't' : 'x');
    return std::string(1, letter) + ":" + std::string(aPath);
}

std::string LastSegment(const std::string& aPath) {
    const auto slash = aPath.rfind('/');
    return slash == std::string::npos ? aPath : aPath.substr(slash + 1);
}

std::string ReadOrThrow(const std::string& aFile) {
    Result<std::string> text = AssetRoot::ReadFile(aFile);
    if (!text) throw LoadError(aFile + ": " + text.error());
    return std::move(text).value();
}

Json ReadJsonOrThrow(const std::string& aFile) {
    Result<Json> json = ReadJson(ReadOrThrow(aFile), aFile);
    if (!json) throw LoadError(json.error());
    return std::move(json).value();
}

// Relies on context.Fail throwing: the lines after each check use what it checked. An asset whose
// field fails halfway is dropped with its shared_ptr and never reaches the cache.
std::shared_ptr<Object> ReadDataAsset(const std::string& aPath) {
    const std::string file = "Resources/" + aPath + ".asset.json";
    const Json json = ReadJsonOrThrow(file);
    ReadContext context(ReadContext::Mode::Apply, file, &Resources::Source());
    if (!json.is_object()) context.Fail("a data asset file holds {\"type\": ..., \"fields\": {...}}");
    // Checked up front so that a misspelled "fields" fails the load instead of yielding an asset
    // with none of its values set.
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() != "type" && it.key() != "fields")
            context.Fail("unknown key \"" + it.key() + "\" in a data asset (allowed: type, fields)");
    }
    auto typeIt = json.find("type");
    if (typeIt == json.end() || !typeIt->is_string()) context.Fail("a data asset needs a \"type\" name");
    const std::string& typeName = typeIt->get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) context.Fail("unknown data asset type \"" + typeName + "\"");
    if (type->kind != TypeKind::Asset) context.Fail("\"" + typeName + "\" is a component type, not a data asset");
    context.SetComponent(typeName);

    std::shared_ptr<Object> asset = type->make();
    asset->setName(LastSegment(aPath));
    // "fields" may be left out; the asset then keeps the values make() gave it.
    if (auto fields = json.find("fields"); fields != json.end()) {
        if (!fields->is_object()) context.Fail("expected the fields as {...}, got " + DescribeJson(*fields));
        for (auto it = fields->begin(); it != fields->end(); ++it) {
            // Opened before the lookup, so an unknown key is also reported inside its own scope;
            // the message itself does not repeat the key.
            FieldScope scope(context, it.key());
            const FieldInfo* field = type->FindField(it.key());
            if (!field) context.Fail("unknown field of " + typeName);
            field->read(*asset, it.value(), context);
        }
    }
    return asset;
}

std::shared_ptr<Object> ReadTemplate(const std::string& aPath) {
    const std::string file = "Resources/" + aPath + ".template.json";
    auto tree = ObjectTree::ParseTemplate(ReadJsonOrThrow(file), file);
    if (!tree) throw LoadError(tree.error());
    auto asset = ObjectTree::ToTemplate(std::move(tree).value());
    asset->setName(LastSegment(aPath));
    return asset;
}

// The order of the endings decides: with both "a.txt" and "a.json" present, "a" reads "a.txt".
std::shared_ptr<Object> ReadText(const std::string& aPath) {
    static constexpr const char* kEndings[] = {".txt", ".json", ".bytes"};
    for (const char* ending : kEndings) {
        const std::string file = "Resources/" + aPath + ending;
        if (AssetRoot::Exists(file)) {
            // The first ending that is there is the file, even when it is refused.
            auto asset = std::make_shared<TextAsset>(ReadOrThrow(file));
            asset->setName(LastSegment(aPath));
            return asset;
        }
    }
    throw LoadError("Resources/" + aPath + ".txt: no such file (nor .json, nor .bytes)");
}
} // namespace

namespace {
// The loader as the serialization layer sees it: nested loads of the resources a file names.
class CachedResourceSource final : public ResourceSource {
public:
    Ref<Object> LoadOrThrow(const std::string& aPath, ResourceKind aKind) const override {
        return Resources::Internal::LoadOrThrow(aPath, aKind);
    }
};
} // namespace

// One instance can serve every Context, since it holds no state and the cache is looked up on each
// call.
const ResourceSource& Resources::Source() {
    static const CachedResourceSource source;
    return source;
}

Ref<Object> Resources::Internal::LoadOrThrow(const std::string& aPath, ResourceKind aKind) {
    if (const std::string problem = ResourcePathProblem(aPath); !problem.empty())
        throw LoadError("refused resource path \"" + PrintablePath(aPath) + "\": " + problem);
    auto& s = S();
    const std::string key = Key(aPath, aKind);
    // A resource still being read is not in the cache yet, so a cycle falls through to the next
    // check. If template A names data B and B names A, the list holds "t:A", "d:B" when "t:A" is
    // asked for again, and that throws.
    if (auto it = s.cache.find(key); it != s.cache.end()) return Ref<Object>(it->second);
    if (std::find(s.loading.begin(), s.loading.end(), key) != s.loading.end())
        throw LoadError("the " + std::string(ResourceKindName(aKind)) + " \"" + aPath + "\" refers to itself (a cycle)");

    s.loading.push_back(key);
    std::shared_ptr<Object> loaded;
    try {
        switch (aKind) {
        case ResourceKind::Data: loaded = ReadDataAsset(aPath); break;
        case ResourceKind::Template: loaded = ReadTemplate(aPath); break;
        case ResourceKind::Text: loaded = ReadText(aPath); break;
        }
    } catch (...) {
        // The key must go on failure too, or the next try would be reported as a cycle.
        S().loading.pop_back();
        throw;
    }
    S().loading.pop_back();
    // Reached only after a complete read, so failures leave no entry.
    S().cache.emplace(key, loaded);
    return Ref<Object>(loaded);
}

// A LoadError is logged as it stands; other exceptions know nothing of the resource, so the path
// is put in front.
Ref<Object> Resources::LoadObject(std::string_view aPath, ResourceKind aKind) {
    try {
        return Internal::LoadOrThrow(std::string(aPath), aKind);
    } catch (const LoadError& e) {
        Debug::LogError(std::string("Resources: ") + e.what());
    } catch (const std::exception& e) {
        // Not one of ours (a type's own reader, the JSON library): still one load error.
        Debug::LogError("Resources: " + PrintablePath(aPath) + ": " + e.what());
    }
    return {};
}

std::optional<std::string> Resources::LoadText(std::string_view aPath) {
    auto text = Load<TextAsset>(aPath);
    if (!text) return std::nullopt;
    return text->text();
}

// Copies the bytes, as the span only views data held elsewhere; the caller's copy does not depend
// on the cached asset.
std::optional<Bytes> Resources::LoadBytes(std::string_view aPath) {
    auto text = Load<TextAsset>(aPath);
    if (!text) return std::nullopt;
    const ByteSpan bytes = text->bytes();
    return Bytes(bytes.begin(), bytes.end());
}

// Never starts a load, and a resource still being read counts as not cached.
bool Resources::IsCached(std::string_view aPath, ResourceKind aKind) { return S().cache.count(Key(aPath, aKind)) > 0; }

std::size_t Resources::CachedCount() { return S().cache.size(); }

} // namespace Platform
