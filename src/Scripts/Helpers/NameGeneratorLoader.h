#pragma once
// Builds the name generator from the NameData asset ("Zumbrat/NameData") and caches it for the
// run: GetLite reads only the `names` list (or returns whatever generator is cached), GetFull
// reads all four lists and rebuilds a lite one. A missing asset or list, or a list that does
// not read, gives an empty list and a warning.
#include "Scripts/Helpers/NameGenerator.h"

#include <memory>

namespace Zumbrat {

class NameGeneratorLoader {
public:
    static constexpr const char* kNameDataPath = "Zumbrat/NameData";

    static std::shared_ptr<NameGenerator> GetLite();
    static std::shared_ptr<NameGenerator> GetFull();
};

} // namespace Zumbrat
