#pragma once
// A C#-style static field whose value lives in the current Context.
//
//   struct LoggerState { bool enabled = true; };
//   class Logger {
//   public:
//       static constexpr Platform::ContextField<&LoggerState::enabled> enabled{};
//   };
//   Logger::enabled = false;       // writes the current context's copy
//   if (Logger::enabled) ...       // reads it
//
// The field is an empty constant, so the class keeps a static member with the original syntax
// while a new context starts from the state's initial value.
#include "Platform/Core/Context.h"

namespace Platform {

template <auto Member>
class ContextField;

template <class State, class T, T State::*Member>
class ContextField<Member> {
public:
    constexpr ContextField() = default;

    // The current context's value.
    T& value() const { return Context::Current().Get<State>().*Member; }
    operator T() const { return value(); }
    const ContextField& operator=(const T& aValue) const {
        value() = aValue;
        return *this;
    }
};

} // namespace Platform
