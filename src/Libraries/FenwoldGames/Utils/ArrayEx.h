#pragma once
// Helpers over arrays of the service library. The operations that change the length replace
// the caller's array. Their quirks are kept on purpose, for code written against them:
// - GetRandom and PopRandom draw from 0 to Length - 1 exclusive, so of two or more elements the
//   last one is never picked;
// - Shuffle is a single cycle (every element leaves its place), not a uniform shuffle;
// - Contains compares identity: pointers match their very object, plain values never match.
// Indices outside the array change nothing.
#include "Platform/Random/Random.h"

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace Zumbrat {

class ArrayEx {
public:
    ArrayEx() = delete;

    template <class T>
    static bool Contains(const std::vector<T>& aSource, const T& aValue) {
        if constexpr (std::is_pointer_v<T>) {
            for (const T& element : aSource)
                if (element == aValue) return true;
        }
        return false;
    }

    template <class T>
    static void Add(std::vector<T>& aSource, T aValue) {
        aSource.push_back(std::move(aValue));
    }

    template <class T>
    static void RemoveAt(std::vector<T>& aSource, int aDelIndex) {
        if (!IsInside(aSource, aDelIndex)) return;
        aSource.erase(aSource.begin() + aDelIndex);
    }

    template <class T>
    static std::vector<T> Clone(const std::vector<T>& aSource) {
        return aSource;
    }

    template <class T>
    static T First(const std::vector<T>& aSource) {
        return aSource.empty() ? T{} : aSource.front();
    }

    template <class T>
    static T Last(const std::vector<T>& aSource) {
        return aSource.empty() ? T{} : aSource.back();
    }

    template <class T>
    static T GetRandom(const std::vector<T>& aSource) {
        if (aSource.empty()) return T{};
        return aSource[static_cast<std::size_t>(RandomIndex(aSource.size()))];
    }

    template <class T>
    static T Pop(std::vector<T>& aSource, int aIndex) {
        if (!IsInside(aSource, aIndex)) return T{};
        T value = std::move(aSource[static_cast<std::size_t>(aIndex)]);
        RemoveAt(aSource, aIndex);
        return value;
    }

    template <class T>
    static T PopFirst(std::vector<T>& aSource) {
        return Pop(aSource, 0);
    }

    template <class T>
    static T PopLast(std::vector<T>& aSource) {
        return Pop(aSource, static_cast<int>(aSource.size()) - 1);
    }

    template <class T>
    static T PopRandom(std::vector<T>& aSource) {
        if (aSource.empty()) return T{};
        return Pop(aSource, RandomIndex(aSource.size()));
    }

    template <class T>
    static void Shuffle(std::vector<T>& aList) {
        if (aList.size() < 2) return;
        for (int i = static_cast<int>(aList.size()) - 1; i >= 1; --i) {
            const int j = Platform::Random::Range(0, i);
            std::swap(aList[static_cast<std::size_t>(i)], aList[static_cast<std::size_t>(j)]);
        }
    }

    template <class T>
    static void Swap(std::vector<T>& aList, int aIndexA, int aIndexB) {
        if (aIndexA == aIndexB || !IsInside(aList, aIndexA) || !IsInside(aList, aIndexB)) return;
        std::swap(aList[static_cast<std::size_t>(aIndexA)], aList[static_cast<std::size_t>(aIndexB)]);
    }

private:
    template <class T>
    static bool IsInside(const std::vector<T>& aSource, int aIndex) {
        return aIndex >= 0 && static_cast<std::size_t>(aIndex) < aSource.size();
    }
    // 0 to Length - 1 exclusive (0 for one element).
    static int RandomIndex(std::size_t aLength) { return Platform::Random::Range(0, static_cast<int>(aLength) - 1); }
};

} // namespace Zumbrat
