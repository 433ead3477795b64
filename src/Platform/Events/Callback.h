#pragma once
// A one-shot callback slot: stores one callback (a later Set replaces it), and Invoke runs it
// once and then clears the slot. The slot is cleared AFTER the callback has run, so a callback
// that stores a new one from inside itself loses it; during the call the slot still reads as set.
// The slot is cleared even when the callback throws, so a failing callback never fires twice.
// The callback itself is kept alive for its own call, but the slot (its owner) must outlive Invoke.
//
//   Platform::Callback<> _onComplete;
//   Pool& OnComplete(std::function<void()> aCallback) { _onComplete.Set(std::move(aCallback)); return *this; }
//   ... _onComplete.Invoke();
#include <functional>
#include <memory>
#include <utility>

namespace Platform {

template <class... Args>
class Callback {
public:
    using Function = std::function<void(Args...)>;

    Callback() = default;
    Callback(std::nullptr_t) {}

    // Stores aCallback in place of any earlier one; an empty function clears the slot.
    void Set(Function aCallback) {
        if (aCallback)
            _fn = std::make_shared<Function>(std::move(aCallback));
        else
            _fn.reset();
    }
    Callback& operator=(Function aCallback) {
        Set(std::move(aCallback));
        return *this;
    }
    Callback& operator=(std::nullptr_t) {
        Clear();
        return *this;
    }

    void Clear() { _fn.reset(); }
    bool IsSet() const { return static_cast<bool>(_fn); }
    explicit operator bool() const { return IsSet(); }

    // Runs the stored callback, if any, then empties the slot. Returns whether one ran.
    bool Invoke(Args... args) {
        if (!_fn) return false;
        const std::shared_ptr<Function> running = _fn; // keeps it alive if it replaces itself
        struct ClearAfter {
            Callback* self;
            ~ClearAfter() { self->_fn.reset(); }
        } clearAfter{this};
        (*running)(args...);
        return true;
    }

private:
    std::shared_ptr<Function> _fn;
};

} // namespace Platform
