#pragma once
// UiEvent: the multicast, parameterless event of UI controls (a button's onClick). Listeners run
// in the order they were added, over a snapshot taken when the invoke begins, so a listener may
// remove itself or others (or add new ones, which first run next time) while it runs. A lambda is
// removed through the handle AddListener returned; a member function also by Bind(this, &C::M).
#include "Platform/Events/Event.h"

#include <cstddef>
#include <utility>

namespace Platform::UI {

class UiEvent {
public:
    using Listener = Delegate<>;

    Listener AddListener(Listener aListener) { return _event.Add(std::move(aListener)); }
    template <class T, class M>
    Listener AddListener(T* aObject, M aMethod) {
        return _event.Add(aObject, aMethod);
    }
    bool RemoveListener(const Listener& aListener) { return _event.Remove(aListener); }
    template <class T, class M>
    bool RemoveListener(T* aObject, M aMethod) {
        return _event.Remove(aObject, aMethod);
    }
    void RemoveAllListeners() { _event.Clear(); }
    void Invoke() const { _event.Invoke(); }
    std::size_t listenerCount() const { return _event.Count(); }

private:
    Event<> _event;
};

} // namespace Platform::UI
