#pragma once
// The optional key of a registration or a request. A null key and the empty text are the same
// key, so a key is only ever compared as text; the view never points at a null character array.
#include <string>
#include <string_view>

namespace Hivekit::Inject {

class InjectKey {
public:
    constexpr InjectKey() = default;
    constexpr InjectKey(std::nullptr_t) {}
    constexpr InjectKey(const char* aKey) : _text(aKey ? std::string_view(aKey) : std::string_view()) {}
    constexpr InjectKey(std::string_view aKey) : _text(aKey) {}
    InjectKey(const std::string& aKey) : _text(aKey) {}

    constexpr std::string_view Text() const { return _text; }

private:
    std::string_view _text;
};

} // namespace Hivekit::Inject
