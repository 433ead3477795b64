/*
 * Picks a level's location by index from a list that is filled through the serialized fields.
 */
#pragma once
// The location of each level: locations[level], or the default outside the list.
#include "Platform/Core/Ref.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"
#include "Scripts/Configs/Location.h"

#include <tuple>
#include <vector>

namespace Zumbrat {

class LocationModule : public Platform::Behaviour {
public:
    Platform::Ref<Location> defaultLocation;
    std::vector<Platform::Ref<Location>> locations;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"defaultLocation", &LocationModule::defaultLocation},
        Platform::Field{"locations", &LocationModule::locations},
    };

    Platform::Ref<Location> Get(int aLevel) const {
        // The sign is tested before the cast, since a negative level would become a huge index.
        // With 3 locations, levels 0 to 2 read the list, while -1 and 3 get the default.
        if (aLevel >= 0 && aLevel < static_cast<int>(locations.size())) return locations[static_cast<std::size_t>(aLevel)];
        return defaultLocation;
    }
};

} // namespace Zumbrat
