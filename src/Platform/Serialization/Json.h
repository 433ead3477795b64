#pragma once
// The JSON document type of our data files. Keys keep their file order, so errors and
// iteration follow the file as written.
#include <nlohmann/json.hpp>

#include <string>

namespace Platform {

using Json = nlohmann::ordered_json;

// A short text form of a value for error messages (long values are cut).
std::string DescribeJson(const Json& aValue);

} // namespace Platform

namespace Platform {

// Parses the text of a data file; malformed text throws LoadError naming aFile and the place.
Json ParseJsonText(const std::string& aText, const std::string& aFile);

} // namespace Platform
