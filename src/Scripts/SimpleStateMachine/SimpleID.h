#pragma once
// SimpleID: an identity asset; its ID is the asset's name. Declared outside the game's namespace.
#include "Platform/Resources/Asset.h"

#include <string>

class SimpleID : public Platform::Asset {
public:
    const std::string& ID() const { return name(); }
};
