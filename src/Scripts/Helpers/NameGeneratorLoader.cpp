/*
 * Builds a name generator from an asset's lists and keeps one per platform context. GetLite and
 * GetFull share that cache, and isFull tells which of them filled it: a full generator serves
 * both, a lite one is replaced on the first GetFull. A generator with empty lists is cached like
 * any other, so a missing asset is not looked for again on every call.
 */
#include "Scripts/Helpers/NameGeneratorLoader.h"

#include "Libraries/Hivekit/Json/KivJSON.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/Context.h"
#include "Platform/Loading/Resources.h"
#include "Scripts/Configs/NameData.h"

#include <stdexcept>

namespace Zumbrat {

namespace {

struct NameGeneratorCache {
    std::shared_ptr<NameGenerator> generator;
    bool isFull = false;
};
NameGeneratorCache& Cache() { return Platform::Context::Current().Get<NameGeneratorCache>(); }

// root -> "content" -> "names" of a list in the byte form; null when it is not there.
NameGenerator::List ReadList(const Platform::Ref<Platform::TextAsset>& aAsset, const char* aField) {
    const Platform::TextAsset* asset = aAsset.GetIfAlive();
    if (!asset) {
        A::Warning(std::string("NameData: the list `") + aField + "` is missing.");
        return nullptr;
    }
    // Errors are caught per list, so one damaged list does not cost the other three.
    try {
        const Hivekit::Json::KivJSONNode root = Hivekit::Json::KivJSON::LoadFromAsStream(asset);
        const Hivekit::Json::KivJSONNode names = root ? root->Query("content.names") : nullptr;
        // A null root, path or array all end in the warning below.
        if (auto list = names ? names->AsArray() : nullptr) return list;
        A::Warning(std::string("NameData: the list `") + aField + "` has no content.names array.");
    } catch (const std::runtime_error& e) {
        A::Warning(std::string("NameData: the list `") + aField + "` does not read: " + e.what());
    }
    return nullptr;
}

Platform::Ref<NameData> LoadNameData() {
    auto data = Platform::Resources::Load<NameData>(NameGeneratorLoader::kNameDataPath);
    if (!data) A::Warning(std::string("NameData `") + NameGeneratorLoader::kNameDataPath + "` not found.");
    return data;
}

} // namespace

std::shared_ptr<NameGenerator> NameGeneratorLoader::GetLite() {
    NameGeneratorCache& cache = Cache();
    if (cache.generator) return cache.generator;
    const Platform::Ref<NameData> data = LoadNameData();
    // The three lists not passed here become empty, so a lite generator answers "" for first
    // names, middle names and places.
    cache.generator = std::make_shared<NameGenerator>(data ? ReadList(data->names, "names") : nullptr);
    cache.isFull = false;
    return cache.generator;
}

std::shared_ptr<NameGenerator> NameGeneratorLoader::GetFull() {
    NameGeneratorCache& cache = Cache();
    // The cached lite generator is replaced, not changed: whoever still holds the old pointer
    // keeps the lite one.
    if (!cache.generator || !cache.isFull) {
        const Platform::Ref<NameData> data = LoadNameData();
        if (data)
            cache.generator = std::make_shared<NameGenerator>(ReadList(data->names, "names"), ReadList(data->firstNames, "firstNames"),
                                                              ReadList(data->middleNames, "middleNames"), ReadList(data->places, "places"));
        else
            cache.generator = std::make_shared<NameGenerator>(nullptr);
        cache.isFull = true;
    }
    return cache.generator;
}

} // namespace Zumbrat
