#pragma once
// The three kinds of resource files, told apart by their file-name endings (docs/formats.md):
//   Data      "<path>.asset.json"     a data asset of a registered type
//   Template  "<path>.template.json"  an object tree to instantiate
//   Text      "<path>.txt", "<path>.json" or "<path>.bytes" (first found), read as is
#include "Platform/Resources/Asset.h"
#include "Platform/Resources/Template.h"
#include "Platform/Resources/TextAsset.h"

#include <type_traits>

namespace Platform {

enum class ResourceKind { Data, Template, Text };

// The kind of file a Ref<T> to a resource reads.
template <class T>
constexpr ResourceKind ResourceKindOf() {
    static_assert(std::is_base_of_v<Asset, T>, "resources are Assets");
    if constexpr (std::is_same_v<T, Template>)
        return ResourceKind::Template;
    else if constexpr (std::is_same_v<T, TextAsset>)
        return ResourceKind::Text;
    else
        return ResourceKind::Data;
}

const char* ResourceKindName(ResourceKind aKind);

} // namespace Platform
