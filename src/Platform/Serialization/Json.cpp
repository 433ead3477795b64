#include "Platform/Serialization/Json.h"

#include "Platform/Serialization/LoadError.h"

namespace Platform {

std::string DescribeJson(const Json& aValue) {
    constexpr std::size_t kMax = 40;
    std::string text = aValue.dump();
    if (text.size() > kMax) text = text.substr(0, kMax - 3) + "...";
    return text;
}

Json ParseJsonText(const std::string& aText, const std::string& aFile) {
    try {
        return Json::parse(aText);
    } catch (const Json::parse_error& e) {
        throw LoadError(aFile + ": not valid JSON: " + e.what());
    }
}

} // namespace Platform
