#pragma once
// Describes resources by name: Get returns the first description whose ID (its asset name)
// equals the text, or none. Nothing in the game looks resources up yet.
#include "Platform/Core/Ref.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"
#include "Scripts/Configs/ResourceDescription.h"

#include <string_view>
#include <tuple>
#include <vector>

namespace Zumbrat {

class ResourceDataBase : public Platform::Behaviour {
public:
    std::vector<Platform::Ref<ResourceDescription>> _resources;

    static constexpr auto kFields = std::tuple{Platform::Field{"_resources", &ResourceDataBase::_resources}};

    const std::vector<Platform::Ref<ResourceDescription>>& All() const { return _resources; }

    Platform::Ref<ResourceDescription> Get(std::string_view aDescriptin) const {
        for (const auto& resource : _resources)
            if (resource && resource->ID() == aDescriptin) return resource;
        return {};
    }
};

} // namespace Zumbrat
