#pragma once
// IAnimatorTrigger: what the game asks of an object's animator, a named trigger ("Run"). A
// component that plays the object's animations implements it next to its base class; the
// callers find it by interface on their own object and do without when there is none.
#include <string_view>

namespace Zumbrat {

class IAnimatorTrigger {
public:
    virtual ~IAnimatorTrigger() = default;
    virtual void SetTrigger(std::string_view aName) = 0;
};

} // namespace Zumbrat
