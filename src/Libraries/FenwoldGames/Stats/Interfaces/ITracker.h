#pragma once
// An adapter that receives events. The event service resolves the event id to its name (the
// enum value's name) and the value to its text before calling, so the three forms of the
// generic Track reach one virtual form each.
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace Zumbrat {

// (key, value) of an event parameter.
using TrackProperty = std::pair<std::string, std::string>;

class ITracker {
public:
    virtual ~ITracker() = default;
    virtual void Track(std::string_view aId) = 0;
    virtual void Track(std::string_view aId, std::string_view aName, std::string_view aValue) = 0;
    virtual void Track(std::string_view aId, std::span<const TrackProperty> aProperties) = 0;
};

} // namespace Zumbrat
