/*
 * Setters that affect drawing take a new number from one run-wide counter, so a kept draw can be
 * checked by comparing stamps. A second counter moves only when a queue or the transparency flag
 * really changes, which limits how often draws need sorting. Tags and number properties sit in
 * flat lists searched by name, with two of the properties mirrored in plain fields.
 */
#include "Platform/Render/Material.h"

#include <algorithm>

namespace Platform {
namespace {

template <class List>
auto FindEntry(List& aList, std::string_view aName) {
    return std::find_if(aList.begin(), aList.end(), [aName](const auto& e) { return e.first == aName; });
}

std::uint64_t gDrawOrderChanges = 0;
std::uint64_t gLatestVersion = 0;

constexpr std::string_view kSurface = "_Surface";
constexpr std::string_view kEmission = "_Emission";

} // namespace

std::uint64_t Material::DrawOrderChangeCount() { return gDrawOrderChanges; }

std::uint64_t Material::NextVersion() { return ++gLatestVersion; }
std::uint64_t Material::LatestVersion() { return gLatestVersion; }

Material& Material::operator=(const Material& aOther) {
    if (this == &aOther) return *this;
    // The draw order follows the queue and "_Surface" of every material, this one's included.
    if (aOther._renderQueue != _renderQueue || aOther._surfaceTransparent != _surfaceTransparent) ++gDrawOrderChanges;
    _name = aOther._name;
    _color = aOther._color;
    _mainTexture = aOther._mainTexture;
    _renderQueue = aOther._renderQueue;
    _tags = aOther._tags;
    _floats = aOther._floats;
    _surfaceTransparent = aOther._surfaceTransparent;
    _emission = aOther._emission;
    // Takes a fresh stamp rather than aOther's, so LatestVersion moves and whoever watches it
    // notices the assignment.
    Changed();
    return *this;
}

void Material::setRenderQueue(int aQueue) {
    if (aQueue != _renderQueue) ++gDrawOrderChanges;
    _renderQueue = aQueue;
    Changed();
}

// Tags are outside what the stamp covers, so setting one does not call Changed.
void Material::SetOverrideTag(std::string_view aTag, std::string_view aValue) {
    if (auto it = FindEntry(_tags, aTag); it != _tags.end()) {
        it->second.assign(aValue);
        return;
    }
    _tags.emplace_back(std::string(aTag), std::string(aValue));
}

std::string Material::GetTag(std::string_view aTag, std::string_view aDefault) const {
    if (auto it = FindEntry(_tags, aTag); it != _tags.end()) return it->second;
    return std::string(aDefault);
}

void Material::SetFloat(std::string_view aName, float aValue) {
    if (aName == kSurface) {
        // Only exactly 1 sets the flag; 0.5 or 2 clears it.
        const bool transparent = aValue == 1.0f;
        if (transparent != _surfaceTransparent) ++gDrawOrderChanges;
        _surfaceTransparent = transparent;
    }
    if (aName == kEmission) _emission = aValue;
    // Stamped before the look-up, because the early return for an existing property would skip it.
    Changed();
    if (auto it = FindEntry(_floats, aName); it != _floats.end()) {
        it->second = aValue;
        return;
    }
    _floats.emplace_back(std::string(aName), aValue);
}

float Material::GetFloat(std::string_view aName) const {
    if (auto it = FindEntry(_floats, aName); it != _floats.end()) return it->second;
    return 0.0f;
}

bool Material::HasProperty(std::string_view aName) const { return FindEntry(_floats, aName) != _floats.end(); }

void Material::SetTransparent() {
    SetOverrideTag("RenderType", "Transparent");
    // On a default material the draw order count rises twice in this method: once as the flag
    // turns on here, once as the queue goes from 2000 to 3000.
    SetInt("_Surface", 1);
    SetInt("_Blend", 5);
    SetInt("_DstBlend", 10);
    setRenderQueue(kTransparentQueue);
}

} // namespace Platform
