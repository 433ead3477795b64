#pragma once
// SaveLoad: an id on a scene object, kept for the data files; the game reads nothing from it.
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <string>
#include <tuple>

namespace Zumbrat {

class SaveLoad : public Platform::Behaviour {
public:
    std::string id;

    static constexpr auto kFields = std::tuple{Platform::Field{"id", &SaveLoad::id}};
};

} // namespace Zumbrat
