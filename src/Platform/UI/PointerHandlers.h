#pragma once
// Interfaces a component implements to receive pointer events (the event system finds them on
// the target object's components by their class, each class asked once by dynamic casts, and
// calls every one that is enabled on an active object, in component order).
namespace Platform::UI {

struct PointerEventData;

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& aEventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& aEventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& aEventData) = 0;
};

// Sent to the drag target at the press, before any drag event.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& aEventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& aEventData) = 0;
};

// The drag target: the object that receives drag events is the first one implementing this,
// walking up from the press hit.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& aEventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& aEventData) = 0;
};

} // namespace Platform::UI
