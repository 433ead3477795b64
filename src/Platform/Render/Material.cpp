#include "Platform/Render/Material.h"

#include <algorithm>

namespace Platform {
namespace {

template <class List>
auto FindEntry(List& aList, std::string_view aName) {
    return std::find_if(aList.begin(), aList.end(), [aName](const auto& e) { return e.first == aName; });
}

} // namespace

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

bool Material::IsTransparent() const {
    if (_renderQueue >= kTransparentQueueStart) return true;
    auto it = FindEntry(_floats, "_Surface");
    return it != _floats.end() && it->second == 1.0f;
}

void Material::SetTransparent() {
    SetOverrideTag("RenderType", "Transparent");
    SetInt("_Surface", 1);
    SetInt("_Blend", 5);
    SetInt("_DstBlend", 10);
    setRenderQueue(kTransparentQueue);
}

} // namespace Platform
