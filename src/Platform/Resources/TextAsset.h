#pragma once
// TextAsset: the raw contents of a text or binary resource file (see Resources::LoadText and
// LoadBytes); the bytes are kept exactly as read.
#include "Platform/Resources/Asset.h"

#include <cstdint>
#include <span>
#include <string>

namespace Platform {

class TextAsset final : public Asset {
public:
    explicit TextAsset(std::string aData) : _data(std::move(aData)) {}

    const std::string& text() const { return _data; }
    std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(_data.data()), _data.size()};
    }

private:
    std::string _data;
};

} // namespace Platform
