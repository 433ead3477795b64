#pragma once
// ResourceDescription: one kind of resource an inventory counts. Its ID is the asset's name,
// and two assets with the same name are the same resource. Declared outside the game's
// namespace: data files name it "ResourceDescription".
#include "Platform/Resources/Asset.h"
#include "Platform/Serialization/Field.h"

#include <string>
#include <tuple>

class ResourceDescription : public Platform::Asset {
public:
    std::string mainIcon;
    std::string upgradeIcon;

    const std::string& ID() const { return name(); }

    static constexpr auto kFields = std::tuple{
        Platform::Field{"mainIcon", &ResourceDescription::mainIcon},
        Platform::Field{"upgradeIcon", &ResourceDescription::upgradeIcon},
    };
};
