#pragma once
// A new random GUID text (36 characters, lower-case hexadecimal), the key the JSON object gives
// an entry added with an empty key.
#include <string>

namespace Hivekit::Json::KivJSONGuid {

std::string NewText();

} // namespace Hivekit::Json::KivJSONGuid
