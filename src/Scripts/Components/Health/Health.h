#pragma once
// Health: a counter kept in [-1, max] with events. Add and Remove raise EventAdd or EventRemove
// only; reaching 0 or -1 raises nothing by itself, and OnHealthOver is what raises EventOver.
#include "Platform/Events/Event.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class Health : public Platform::Behaviour {
public:
    Platform::Event<> EventOver;
    Platform::Event<> EventAdd;
    Platform::Event<> EventRemove;

    int max = 0;
    int current = 0;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"max", &Health::max},
        Platform::Field{"current", &Health::current},
    };

    void Add(int aValue);
    void Remove(int aValue);
    void OnHealthOver() { EventOver.Invoke(); }
};

} // namespace Zumbrat
