#pragma once
// CharacterID: whose damage a Damage component counts; its ID is the asset's name. Declared
// outside the game's namespace: data files name it "CharacterID".
#include "Platform/Resources/Asset.h"

#include <string>

class CharacterID : public Platform::Asset {
public:
    const std::string& ID() const { return name(); }
};
