#pragma once
// Location: the title and sprite of a level's setting, shown by the location module. The level
// flow itself never reads it; it only travels with the level list.
// Declared outside the game's namespace: data files name it "Location".
#include "Platform/Resources/Asset.h"
#include "Platform/Serialization/Field.h"

#include <string>
#include <tuple>

class Location : public Platform::Asset {
public:
    std::string title;
    std::string spriteName;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"title", &Location::title},
        Platform::Field{"spriteName", &Location::spriteName},
    };
};
