#pragma once
// List helpers that never fail on an empty list: where no element can be returned they return
// the element type's default (T{}: zero for numbers, an empty Ref or null pointer for objects).
// Random picks use KivRandom's inclusive, halves-to-even integer range (the ends are drawn half
// as often), not the engine's exclusive one; other random-pick helpers elsewhere keep their own
// rules and names.
#include "Libraries/Hivekit/Utils/KivRandom.h"

#include <cstddef>
#include <iterator>
#include <ranges>
#include <utility>
#include <vector>

namespace Hivekit::Extensions::ListExtension {

// The element at KivRandom.Range(0, Count - 1); default when empty. Works on lists, arrays and spans.
template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<const R>
std::ranges::range_value_t<R> GetRandom(const R& aList) {
    const auto count = static_cast<int>(std::ranges::size(aList));
    if (count == 0) return {};
    return std::ranges::begin(aList)[Utils::KivRandom::RangeInt(0, count - 1)];
}

template <class T>
T Pop(std::vector<T>& aList, int aIndex) {
    if (aIndex < 0 || aIndex >= static_cast<int>(aList.size())) return T{};
    T value = std::move(aList[static_cast<std::size_t>(aIndex)]);
    aList.erase(aList.begin() + aIndex);
    return value;
}

template <class T>
T PopFirst(std::vector<T>& aList) {
    return Pop(aList, 0);
}

template <class T>
T PopLast(std::vector<T>& aList) {
    return Pop(aList, static_cast<int>(aList.size()) - 1);
}

template <class T>
T PopRandom(std::vector<T>& aList) {
    if (aList.empty()) return T{};
    return Pop(aList, Utils::KivRandom::RangeInt(0, static_cast<int>(aList.size()) - 1));
}

template <class T>
T First(const std::vector<T>& aList) {
    return aList.empty() ? T{} : aList.front();
}

template <class T>
T Last(const std::vector<T>& aList) {
    return aList.empty() ? T{} : aList.back();
}

template <class T>
std::vector<T> Clone(const std::vector<T>& aList) {
    return aList;
}

// Swaps two elements; nothing when the indices are equal, negative or not below Count.
template <class T>
void Swap(std::vector<T>& aList, int aIndexA, int aIndexB) {
    const int count = static_cast<int>(aList.size());
    if (aIndexA == aIndexB || aIndexA < 0 || aIndexB < 0 || aIndexA >= count || aIndexB >= count) return;
    std::swap(aList[static_cast<std::size_t>(aIndexA)], aList[static_cast<std::size_t>(aIndexB)]);
}

// In place: for i from Count - 1 down to 1, swaps element i with element KivRandom.Range(0, i).
// Not a uniform shuffle (the range's ends are drawn half as often); kept as the framework's rule.
template <class T>
void Shuffle(std::vector<T>& aList) {
    for (int i = static_cast<int>(aList.size()) - 1; i >= 1; --i) {
        const int j = Utils::KivRandom::RangeInt(0, i);
        if (j != i) std::swap(aList[static_cast<std::size_t>(i)], aList[static_cast<std::size_t>(j)]);
    }
}

} // namespace Hivekit::Extensions::ListExtension
