#pragma once
// What every screen controller offers besides being a system of the Menu scenario: showing and
// hiding its screen.
namespace Zumbrat {

class IController {
public:
    virtual ~IController() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;

protected:
    IController() = default;
    IController(const IController&) = default;
    IController& operator=(const IController&) = default;
};

} // namespace Zumbrat
