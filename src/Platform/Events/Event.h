#pragma once
// A multicast event with C# delegate semantics, used both for declared `Event…` events and for
// public `On…` callback fields.
//
//   Platform::Event<int> EventScoreChanged;
//   auto d = EventScoreChanged.Add([](int s) { ... });    // keep d to remove a lambda
//   EventScoreChanged += Platform::Bind(this, &Hud::OnScore);
//   EventScoreChanged -= Platform::Bind(this, &Hud::OnScore);
//   EventScoreChanged.Invoke(10);                           // or EventScoreChanged(10)
//   OnClose = [] { ... };                                   // an On… field replaced whole
//
// - Handlers run in the order they were added; one handler may be listed several times.
// - Remove takes out the LAST entry with the same identity (see Delegate.h), nothing if none.
// - A raise walks the list as it was when the raise began: handlers added during it first run
//   in the next raise, and a handler removed during it still runs in this one if it had not run
//   yet. The event itself may even be destroyed by a handler.
// - An exception from a handler ends the raise and reaches the raiser, as in C#.
// - Copies share the list until one of them changes (copy-on-write), so a raise that changes
//   nothing does not allocate; changing the list allocates only while a raise or a copy holds it.
#include "Platform/Events/Delegate.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

template <class... Args>
class Event {
public:
    using DelegateType = Delegate<Args...>;

    Event() = default;
    Event(std::nullptr_t) {}
    // An event holding one handler (so `OnClick = handler;` reads as in C#).
    Event(DelegateType aHandler) { Add(std::move(aHandler)); }
    template <class F>
        requires std::is_constructible_v<DelegateType, F&&> && (!std::is_same_v<std::decay_t<F>, Event>) &&
                 (!std::is_same_v<std::decay_t<F>, DelegateType>)
    Event(F&& aHandler) : Event(DelegateType(std::forward<F>(aHandler))) {}

    Event(const Event&) = default;
    Event(Event&&) noexcept = default;
    Event& operator=(const Event&) = default;
    Event& operator=(Event&&) noexcept = default;
    Event& operator=(std::nullptr_t) {
        Clear();
        return *this;
    }

    // Appends a handler and returns it (its identity removes it later). An empty handler is ignored.
    DelegateType Add(DelegateType aHandler) {
        if (!aHandler) return aHandler;
        Writable().push_back(aHandler);
        return aHandler;
    }
    template <class T, class M>
    DelegateType Add(T* aObject, M aMethod) {
        return Add(DelegateType(MemberBinding<T, M>{aObject, aMethod}));
    }
    // Appends every handler of another event, in its order (C#'s a += b of two multicasts).
    void AddAll(const Event& aOther) {
        if (!aOther._list || aOther._list->empty()) return;
        const auto keep = aOther._list; // aOther may be this event
        auto& list = Writable();
        list.insert(list.end(), keep->begin(), keep->end());
    }

    // Removes the last handler with aHandler's identity; true when one was removed.
    bool Remove(const DelegateType& aHandler) {
        if (!aHandler || !_list) return false;
        for (std::size_t i = _list->size(); i-- > 0;) {
            if ((*_list)[i].SameHandler(aHandler)) {
                auto& list = Writable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                if (list.empty()) _list.reset();
                return true;
            }
        }
        return false;
    }
    template <class T, class M>
    bool Remove(T* aObject, M aMethod) {
        return Remove(DelegateType(MemberBinding<T, M>{aObject, aMethod}));
    }

    Event& operator+=(DelegateType aHandler) {
        Add(std::move(aHandler));
        return *this;
    }
    Event& operator-=(const DelegateType& aHandler) {
        Remove(aHandler);
        return *this;
    }

    void Clear() { _list.reset(); }

    // Raises the event over a snapshot of the handler list; nothing happens when it is empty.
    void Invoke(Args... args) const {
        const auto snapshot = _list; // shares, never copies, the list
        if (!snapshot) return;
        for (const auto& handler : *snapshot) handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    bool IsEmpty() const { return !_list || _list->empty(); }
    explicit operator bool() const { return !IsEmpty(); }
    std::size_t Count() const { return _list ? _list->size() : 0; }

    // True when aHandler's identity is listed.
    bool Contains(const DelegateType& aHandler) const {
        if (!_list) return false;
        for (const auto& d : *_list)
            if (d.SameHandler(aHandler)) return true;
        return false;
    }

private:
    // The list, made private to this event first when a raise or a copy still shares it.
    std::vector<DelegateType>& Writable() {
        if (!_list)
            _list = std::make_shared<std::vector<DelegateType>>();
        else if (_list.use_count() > 1)
            _list = std::make_shared<std::vector<DelegateType>>(*_list);
        return *_list;
    }

    std::shared_ptr<std::vector<DelegateType>> _list;
};

} // namespace Platform
