#pragma once
// One state of the game flow: entering it sets up screens and cameras for it.
namespace Zumbrat {

class IState {
public:
    virtual ~IState() = default;
    virtual void Enter() = 0;

protected:
    IState() = default;
    IState(const IState&) = default;
    IState& operator=(const IState&) = default;
};

// A state that is told when the machine leaves it.
class IExitableState : public IState {
public:
    virtual void Exit() = 0;
};

} // namespace Zumbrat
