#pragma once
// Asset: an engine object that lives outside every scene: a data asset read from the
// resources (pool presets, level presets, build version...), a template, a text file. Assets
// are owned by the resource cache (Resources) and shared by every holder of a Ref; they are
// never instantiated, so a data asset's fields are the same object for everyone who loads it.
//
// A data asset type derives from Asset, is default-constructible, lists its fields in a
// kFields table (Serialization/Field.h) and is registered with TypeRegistry.
#include "Platform/Core/Object.h"

namespace Platform {

class Asset : public Object {
public:
    Asset();
    ~Asset() override;
};

} // namespace Platform
