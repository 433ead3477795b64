#pragma once
// CustomBlends: a data asset of blend rules per pair of camera names. Get picks, in this order,
// the first exact (from, to) rule, else the first rule in array order with "Any" on one side
// and the other side matching, else defaultData. A rule with "Any" on both sides never matches.
#include "Libraries/Essentials/VCam/Scripts/BlendData.h"
#include "Platform/Resources/Asset.h"
#include "Platform/Serialization/Field.h"

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Essentials::VCam {

class CustomBlends : public Platform::Asset {
public:
    static constexpr std::string_view s_Any = "Any";

    BlendData defaultData;
    std::vector<BlendData> _blends;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"defaultData", &CustomBlends::defaultData},
        Platform::Field{"_blends", &CustomBlends::_blends},
    };

    const BlendData& Get(std::string_view aFrom, std::string_view aTo) const;
    const BlendData& GetDefault() const { return defaultData; }
};

} // namespace Essentials::VCam
