#pragma once
// IActivatable: the switch a prop's moving parts expose, so a grabbed prop can stop them.
namespace Zumbrat {

class IActivatable {
public:
    virtual ~IActivatable() = default;
    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool aActive) = 0;
};

} // namespace Zumbrat
