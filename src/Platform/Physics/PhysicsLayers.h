#pragma once
// The project's physics layers: up to 32 named layers and the matrix of which layers collide.
// This is project data: defaults below, overridable from a JSON document such as
//   { "layers": { "8": "Ground", "9": "Player" },
//     "ignore": [ ["Player", "Props"] ] }
// where each "ignore" entry switches off collisions between two layers (names or numbers).
#include "Platform/Physics/PhysicsTypes.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Platform::Physics {

class PhysicsLayers {
public:
    // Built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI";
    // every pair of layers collides.
    PhysicsLayers();

    // Name of a layer, empty for unnamed or out-of-range layers.
    const std::string& LayerToName(int aLayer) const;
    // Layer with that name, or -1.
    int NameToLayer(std::string_view aName) const;
    // Mask of the named layers; unknown names add nothing.
    LayerMask GetMask(std::initializer_list<std::string_view> aNames) const;
    // Names a layer; the built-in ones keep their names. Returns false when refused.
    bool SetLayerName(int aLayer, std::string aName);

    bool Collides(int aA, int aB) const;
    void SetCollides(int aA, int aB, bool aCollide);
    // The layers that aLayer collides with.
    LayerMask CollisionMask(int aLayer) const;

    // Reads names and ignored pairs on top of the defaults. Malformed entries are skipped
    // with a warning; returns false if any were.
    bool Load(const nlohmann::json& aData);

private:
    int ParseLayer(const nlohmann::json& aValue) const;

    std::array<std::string, kLayerCount> _names;
    std::array<LayerMask, kLayerCount> _matrix;
};

} // namespace Platform::Physics
