#pragma once
// Random names drawn from four name lists (arrays of the JSON tree). A getter gives "" when its
// list is empty, else a uniformly drawn element's text.
#include "Libraries/Hivekit/Json/KivJSONArray.h"

#include <memory>
#include <string>

namespace Zumbrat {

class NameGenerator {
public:
    using List = std::shared_ptr<Hivekit::Json::KivJSONArray>;

    NameGenerator(List aNames, List aFirstNames = nullptr, List aMiddleNames = nullptr, List aPlaces = nullptr);

    std::string GetName() const { return Pick(_names); }
    std::string GetFirstName() const { return Pick(_firstNames); }
    std::string GetMiddleName() const { return Pick(_middleNames); }
    std::string GetPlace() const { return Pick(_places); }

private:
    static std::string Pick(const List& aList);

    List _names;
    List _firstNames;
    List _middleNames;
    List _places;
};

} // namespace Zumbrat
