/*
 * Keeps a name and a collision mask for each of the 32 layers, the masks forming a symmetric
 * matrix. Bad layer numbers and unknown names give neutral results (an empty name, -1, no bits,
 * false) instead of errors. Load goes through the same setters as other callers, and takes names
 * before ignored pairs so that a pair can use a name from the same document.
 */
#include "Platform/Physics/PhysicsLayers.h"

#include "Platform/Log/Debug.h"
#include "Platform/Serialization/Json.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Platform::Physics {

namespace {
bool IsBuiltIn(int aLayer) { return aLayer == 0 || aLayer == 1 || aLayer == 2 || aLayer == 4 || aLayer == 5; }
bool InRange(int aLayer) { return aLayer >= 0 && aLayer < kLayerCount; }
// LayerToName returns a reference, so its empty result needs static storage.
const std::string kEmpty;
} // namespace

PhysicsLayers::PhysicsLayers() {
    _names[0] = "Default";
    _names[1] = "TransparentFX";
    _names[2] = "Ignore Raycast";
    _names[4] = "Water";
    _names[5] = "UI";
    _matrix.fill(kAllLayers);
}

const std::string& PhysicsLayers::LayerToName(int aLayer) const { return InRange(aLayer) ? _names[aLayer] : kEmpty; }

int PhysicsLayers::NameToLayer(std::string_view aName) const {
    // Unnamed layers hold empty strings, so without this an empty name would match the first of
    // them, layer 3 by default.
    if (aName.empty()) return -1;
    // Names may repeat; the lowest layer wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (_names[i] == aName) return i;
    return -1;
}

LayerMask PhysicsLayers::GetMask(std::initializer_list<std::string_view> aNames) const {
    LayerMask mask = 0;
    // An unknown name gives -1, which LayerBit turns into 0. "Water" and "UI" give 16 | 32 = 48.
    for (std::string_view name : aNames) mask |= LayerBit(NameToLayer(name));
    return mask;
}

bool PhysicsLayers::SetLayerName(int aLayer, std::string aName) {
    if (!InRange(aLayer) || IsBuiltIn(aLayer)) return false;
    _names[aLayer] = std::move(aName);
    return true;
}

bool PhysicsLayers::Collides(int aA, int aB) const {
    if (!InRange(aA) || !InRange(aB)) return false;
    return (_matrix[aA] & LayerBit(aB)) != 0;
}

void PhysicsLayers::SetCollides(int aA, int aB, bool aCollide) {
    if (!InRange(aA) || !InRange(aB)) return;
    if (aCollide) {
        // Both rows change together because Collides and CollisionMask each read just one.
        _matrix[aA] |= LayerBit(aB);
        _matrix[aB] |= LayerBit(aA);
    } else {
        _matrix[aA] &= ~LayerBit(aB);
        _matrix[aB] &= ~LayerBit(aA);
    }
}

LayerMask PhysicsLayers::CollisionMask(int aLayer) const { return InRange(aLayer) ? _matrix[aLayer] : 0u; }

int PhysicsLayers::ParseLayer(const nlohmann::json& aValue) const {
    if (aValue.is_number_integer()) {
        // Read wide and range-checked before narrowing, so 4294967296 is refused rather than
        // wrapping to layer 0.
        const auto v = aValue.get<long long>();
        return (v >= 0 && v < kLayerCount) ? static_cast<int>(v) : -1;
    }
    // A string is always a name here: "8" does not mean layer 8.
    if (aValue.is_string()) return NameToLayer(aValue.get<std::string>());
    return -1;
}

bool PhysicsLayers::Load(const nlohmann::json& aData) {
    bool clean = true;
    if (!aData.is_object()) {
        Debug::LogWarning("Physics layers: settings are not an object");
        return false;
    }
    if (auto it = aData.find("layers"); it != aData.end()) {
        if (!it->is_object()) {
            Debug::LogWarning("Physics layers: \"layers\" is not an object");
            clean = false;
        } else {
            for (auto& [key, value] : it->items()) {
                int layer = -1;
                try {
                    std::size_t used = 0;
                    layer = std::stoi(key, &used);
                    // stoi stops at the first non-digit: "8a" yields 8 with one of two characters
                    // used, so it is refused.
                    if (used != key.size()) layer = -1;
                } catch (const std::exception&) {
                    layer = -1;
                }
                // The type is tested first, since get would throw on a non-string outside the try.
                if (!value.is_string() || !SetLayerName(layer, value.get<std::string>())) {
                    Debug::LogWarning("Physics layers: cannot name layer \"" + key + "\"");
                    clean = false;
                }
            }
        }
    }
    if (auto it = aData.find("ignore"); it != aData.end()) {
        if (!it->is_array()) {
            Debug::LogWarning("Physics layers: \"ignore\" is not a list");
            clean = false;
        } else {
            for (const auto& pair : *it) {
                const int a = (pair.is_array() && pair.size() == 2) ? ParseLayer(pair[0]) : -1;
                const int b = (pair.is_array() && pair.size() == 2) ? ParseLayer(pair[1]) : -1;
                if (a < 0 || b < 0) {
                    Debug::LogWarning("Physics layers: bad ignore entry " + DescribeJson(pair));
                    clean = false;
                    continue;
                }
                // Entries only clear bits, so a later Load cannot restore a pair.
                SetCollides(a, b, false);
            }
        }
    }
    return clean;
}

} // namespace Platform::Physics
