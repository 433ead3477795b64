#pragma once
// What a pick item's helper would do on pick and drop; declared for helpers to come, and
// implemented by none yet.
namespace Zumbrat {

class PickItem;

class IPickAction {
public:
    virtual ~IPickAction() = default;
    virtual void Pick(PickItem& aItem) = 0;
    virtual void Drop(PickItem& aItem) = 0;
};

} // namespace Zumbrat
