#pragma once
// TextAsset: the raw contents of a text or binary resource file (see Resources::LoadText and
// LoadBytes); the bytes are kept exactly as read.
#include "Platform/Core/Bytes.h"
#include "Platform/Resources/Asset.h"

#include <string>

namespace Platform {

class TextAsset final : public Asset {
public:
    explicit TextAsset(std::string aData) : _data(std::move(aData)) {}

    const std::string& text() const { return _data; }
    ByteSpan bytes() const { return AsBytes(_data); }

private:
    std::string _data;
};

} // namespace Platform
