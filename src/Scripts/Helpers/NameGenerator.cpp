/*
 * Picks random texts from name lists. The constructor swaps null lists for empty ones, which lets
 * Pick use its list without a null check.
 */
#include "Scripts/Helpers/NameGenerator.h"

#include "Libraries/Hivekit/Utils/KivRandom.h"

namespace Zumbrat {

namespace {
NameGenerator::List OrEmpty(NameGenerator::List aList) {
    return aList ? std::move(aList) : std::make_shared<Hivekit::Json::KivJSONArray>();
}
} // namespace

NameGenerator::NameGenerator(List aNames, List aFirstNames, List aMiddleNames, List aPlaces)
    : _names(OrEmpty(std::move(aNames))), _firstNames(OrEmpty(std::move(aFirstNames))),
      _middleNames(OrEmpty(std::move(aMiddleNames))), _places(OrEmpty(std::move(aPlaces))) {}

std::string NameGenerator::Pick(const List& aList) {
    const int count = aList->NumChildren();
    // Without this return an empty list would ask for a draw from 0 to -1.
    if (count == 0) return "";
    // The integer draw's upper bound is inclusive.
    return aList->Get(Hivekit::Utils::KivRandom::RangeInt(0, count - 1))->Value();
}

} // namespace Zumbrat
