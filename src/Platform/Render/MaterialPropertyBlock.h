#pragma once
// MaterialPropertyBlock: per-renderer overrides of named material values (floats, colours,
// vectors) that leave the shared material untouched. Renderer::GetPropertyBlock copies the
// renderer's block into one; SetPropertyBlock replaces the renderer's block as a whole, so a
// block that was not read back first drops the values set before.
#include "Platform/Math/Vector.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view aName, float aValue) { Set(_floats, aName, aValue); }
    float GetFloat(std::string_view aName) const { return Get(_floats, aName, 0.0f); }
    void SetColor(std::string_view aName, const Color& aValue) { Set(_colors, aName, aValue); }
    Color GetColor(std::string_view aName) const { return Get(_colors, aName, Color{}); }
    void SetVector(std::string_view aName, const Vector4& aValue) { Set(_vectors, aName, aValue); }
    Vector4 GetVector(std::string_view aName) const { return Get(_vectors, aName, Vector4{0.0f}); }

    bool HasFloat(std::string_view aName) const { return Find(_floats, aName) != nullptr; }
    bool HasColor(std::string_view aName) const { return Find(_colors, aName) != nullptr; }
    bool HasVector(std::string_view aName) const { return Find(_vectors, aName) != nullptr; }
    bool isEmpty() const { return _floats.empty() && _colors.empty() && _vectors.empty(); }
    void Clear() {
        _floats.clear();
        _colors.clear();
        _vectors.clear();
    }

private:
    template <class V>
    using List = std::vector<std::pair<std::string, V>>;

    template <class V>
    static const V* Find(const List<V>& aList, std::string_view aName) {
        for (const auto& e : aList)
            if (e.first == aName) return &e.second;
        return nullptr;
    }
    template <class V>
    static V Get(const List<V>& aList, std::string_view aName, V aDefault) {
        const V* v = Find(aList, aName);
        return v ? *v : aDefault;
    }
    template <class V>
    static void Set(List<V>& aList, std::string_view aName, const V& aValue) {
        for (auto& e : aList) {
            if (e.first == aName) {
                e.second = aValue;
                return;
            }
        }
        aList.emplace_back(std::string(aName), aValue);
    }

    List<float> _floats;
    List<Color> _colors;
    List<Vector4> _vectors;
};

} // namespace Platform
