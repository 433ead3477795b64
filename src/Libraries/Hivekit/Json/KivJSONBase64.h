#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding) for the byte form of the JSON tree.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Hivekit::Json::KivJSONBase64 {

std::string Encode(std::span<const std::byte> aBytes);
// Throws std::runtime_error on a character outside the alphabet or a bad length or padding.
std::vector<std::byte> Decode(std::string_view aText);

} // namespace Hivekit::Json::KivJSONBase64
