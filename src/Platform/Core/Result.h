#pragma once
// Result<T>: what a decoder, reader or factory hands back: either the value it made or the reason
// it made nothing. It is the one way such code reports a failure to its caller:
//
//   Result<PcmData> pcm = WavFile::Decode(bytes);
//   if (!pcm) return Fail(file + ": " + pcm.error());
//   Use(pcm.value());
//
// Failures of data (a damaged file, a refused path, a device that does not open) are Results;
// programmer errors (reading the value of a failed Result, a null argument where one is needed)
// are assertions. Exceptions stay inside the serialization reader, which catches them where it
// returns its Result.
#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace Platform {

// The reason carried by a failed Result. Its own type, so that a Result<std::string> cannot
// mistake a failure for a value.
struct Error {
    std::string message;
};

// A failed Result of any T: `return Fail("truncated chunk");`.
inline Error Fail(std::string aMessage) { return Error{std::move(aMessage)}; }

template <class T>
class [[nodiscard]] Result {
public:
    Result(T aValue) : _value(std::move(aValue)) {}
    Result(Error aError) : _error(std::move(aError.message)) {}

    bool ok() const { return _value.has_value(); }
    explicit operator bool() const { return ok(); }

    T& value() & {
        assert(ok() && "the value of a failed Result");
        return *_value;
    }
    const T& value() const& {
        assert(ok() && "the value of a failed Result");
        return *_value;
    }
    T&& value() && {
        assert(ok() && "the value of a failed Result");
        return std::move(*_value);
    }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    // Why it failed; empty for a success.
    const std::string& error() const { return _error; }

private:
    std::optional<T> _value;
    std::string _error;
};

// A Result that carries no value: success or the reason of a failure.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error aError) : _failed(true), _error(std::move(aError.message)) {}

    bool ok() const { return !_failed; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return _error; }

private:
    bool _failed = false;
    std::string _error;
};

} // namespace Platform
