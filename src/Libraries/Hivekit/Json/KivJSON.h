#pragma once
// Entry points of the JSON tree: the byte form and the tolerant text parser, from text assets,
// resources and files.
#include "Libraries/Hivekit/Json/KivJSONItem.h"

#include <string>
#include <string_view>

namespace Platform {
class TextAsset;
}

namespace Hivekit::Json {

class KivJSON {
public:
    // The byte form from the asset's bytes; null for a null asset.
    static KivJSONNode LoadFromAsStream(const Platform::TextAsset* aAsset);
    // Parse of the asset's text; null for a null asset.
    static KivJSONNode LoadFromAsText(const Platform::TextAsset* aAsset);
    // The same from the text asset at aFileName under the resources; null when it is missing.
    static KivJSONNode LoadFromResourcesAsStream(std::string_view aFileName);
    static KivJSONNode LoadFromResourcesAsText(std::string_view aFileName);
    static KivJSONNode LoadFromFileAsStream(const std::string& aFileName) { return KivJSONItem::LoadFromFileAsStream(aFileName); }
    static KivJSONNode LoadFromFileAsText(const std::string& aFileName) { return KivJSONItem::LoadFromFileAsText(aFileName); }

    // The tolerant one-pass parser. Unquoted text keeps only its digits (a sign, a point, true,
    // false and null are skipped); bracket kinds are not matched. Throws std::runtime_error for
    // a closing bracket without an open one, an unclosed quotation, a bad \u escape and nesting
    // deeper than MaxDepth. Null for a text without brackets.
    static KivJSONNode Parse(std::string_view aJSON);

    static constexpr int MaxDepth = 256;
};

} // namespace Hivekit::Json
