#pragma once
// The JSON document type of our data files and the one way they are read from text. Keys keep
// their file order, so errors and iteration follow the file as written.
//
// Data files are outside input: a player can edit them and a download can damage them. ReadJson
// never throws and refuses, with one error naming the file, text that is not JSON, a number out
// of range (1e400) and nesting deeper than kMaxJsonDepth, so that no later walk over a document
// (checks, copies, messages) can run out of stack.
#include "Platform/Core/Result.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Platform {

using Json = nlohmann::ordered_json;

// Arrays and objects nested in each other; our deepest files use 17. A scene's object tree
// uses two levels per generation of children, so this also bounds its depth.
inline constexpr int kMaxJsonDepth = 128;

// The document in aText. aFile names it in the error: "<file>: not valid JSON: <why>" or
// "<file>: line <n>: nested deeper than 128 levels".
Result<Json> ReadJson(std::string_view aText, const std::string& aFile);

// A short text form of a value for error messages: at most 40 characters, made without walking
// more of the value than it shows, however large or deep the value is.
std::string DescribeJson(const Json& aValue);
std::string DescribeJson(const nlohmann::json& aValue);

} // namespace Platform
