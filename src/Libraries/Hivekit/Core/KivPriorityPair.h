#pragma once
// One listing of a system in a scenario: the system seen through one interface, its priority,
// and the owning reference that keeps it alive while it is listed.
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"

#include <utility>

namespace Hivekit::Core {

template <class T>
struct KivPriorityPair {
    KivPriorityPair(SystemPtr aOwner, T* aSystem, int aPriority)
        : Owner(std::move(aOwner)), System(aSystem), Priority(aPriority) {}

    SystemPtr Owner; // the listed object; identity for removal
    T* System;       // the same object through the interface of the list it sits in
    int Priority;
};

} // namespace Hivekit::Core
