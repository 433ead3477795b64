#pragma once
// NameData: the name lists of the name generator, four text assets in the JSON tree's tagged
// byte form, each {"content": {"names": [text, ...]}}. Loaded from "Zumbrat/NameData".
#include "Platform/Core/Ref.h"
#include "Platform/Resources/Asset.h"
#include "Platform/Resources/TextAsset.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class NameData : public Platform::Asset {
public:
    Platform::Ref<Platform::TextAsset> names;
    Platform::Ref<Platform::TextAsset> firstNames;
    Platform::Ref<Platform::TextAsset> middleNames;
    Platform::Ref<Platform::TextAsset> places;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"names", &NameData::names},
        Platform::Field{"firstNames", &NameData::firstNames},
        Platform::Field{"middleNames", &NameData::middleNames},
        Platform::Field{"places", &NameData::places},
    };
};

} // namespace Zumbrat
