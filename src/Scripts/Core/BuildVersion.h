#pragma once
// The build number, a data asset set by the build; it appears in the version text.
#include "Platform/Resources/Asset.h"
#include "Platform/Serialization/Field.h"

#include <string>
#include <tuple>

namespace Zumbrat {

class BuildVersion : public Platform::Asset {
public:
    std::string value = "0";

    static constexpr auto kFields = std::tuple{Platform::Field{"value", &BuildVersion::value}};
};

} // namespace Zumbrat
