#include "Platform/UI/EventSystem.h"

#include "Platform/Core/Context.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/ComponentCast.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Mask.h"
#include "Platform/UI/PointerHandlers.h"
#include "Platform/UI/RectTransform.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace Platform::UI {
namespace {

enum class Kind : std::uint8_t { Down, Move, Up, Cancel };

// A cancel of every held pointer (the window lost its focus).
constexpr int kCancelAll = -1000;

struct Queued {
    Kind kind;
    int id;
    Vector2 position;
    PointerButton button;
};

struct Tracked {
    bool held = false;
    PointerEventData data;
};

struct EventState {
    std::vector<Queued> queue;
    std::vector<Queued> dispatching; // swapped with queue, so events queued by handlers wait
    std::array<Tracked, EventSystem::kMaxPointers> pointers{};
    float dragThreshold = EventSystem::kDefaultDragThreshold;
    bool hooked = false;
};

EventState& State() { return Context::Current().Get<EventState>(); }

void EnsureHook(EventState& aS) {
    if (aS.hooked) return;
    aS.hooked = true;
    aS.queue.reserve(64);
    aS.dispatching.reserve(64);
    PlayerLoop::AddHook(LoopPhase::BeforeUpdate, [] { EventSystem::ProcessQueued(); });
}

void Enqueue(Kind aKind, int aId, Vector2 aPosition, PointerButton aButton) {
    EventState& s = State();
    EnsureHook(s);
    s.queue.push_back(Queued{aKind, aId, aPosition, aButton});
}

Ref<GameObject> RefOf(GameObject* aObject) { return aObject ? aObject->transform().gameObjectRef() : Ref<GameObject>{}; }

bool Live(const Ref<GameObject>& aObject) { return aObject && aObject->activeInHierarchy(); }

// --- Raycast ---
// The pointer moves every frame while a finger steers, and each move raycasts the whole UI: the
// walk tells groups, masks and graphics by their component family, not by dynamic casts, and
// hands each level's rect layout down to its children, so no rect works out its parents again.

// One object on the walk down a canvas: its rect (if it has one) and, once asked for, that
// rect's layout, from the parent's when the parent's rect is the one it is laid out in.
// The layout is made only when asked for (most objects on the walk never need theirs, and the
// walk makes a frame for every object it enters).
struct LayoutFrame {
    const RectTransform* rect = nullptr;
    LayoutFrame* parent = nullptr;
    std::optional<RectTransform::Layout> layout;

    const RectTransform::Layout& Get() {
        if (!layout) {
            if (parent && parent->rect && rect->parentRect() == parent->rect) layout.emplace(rect->LayoutIn(parent->Get()));
            else layout.emplace(rect->layout());
        }
        return *layout;
    }
};

// Reverse draw order: later children first, then the object itself.
GameObject* RaycastTree(GameObject& aObject, Vector2 aPoint, LayoutFrame* aParent) {
    if (!aObject.activeInHierarchy()) return nullptr;
    // One pass over the components: a group that lets pointers through, the first enabled mask,
    // the rect (where a graphic finds its own: after the Transform, else the first), graphics.
    LayoutFrame frame;
    frame.parent = aParent;
    const Mask* mask = nullptr;
    // The graphics in component order; an object has one or two, and one with more than the
    // list holds looks through its components again after its children.
    std::array<const Graphic*, 4> graphics;
    std::size_t graphicCount = 0;
    bool moreGraphics = false;
    const std::size_t components = aObject.componentCount();
    for (std::size_t i = 0; i < components; ++i) {
        const Component* c = aObject.ComponentAt(i);
        if (c == nullptr) continue;
        switch (c->family()) {
        case Component::Family::CanvasGroup: {
            const auto* group = static_cast<const CanvasGroup*>(c);
            if (group->enabled() && !group->blocksRaycasts) return nullptr;
            break;
        }
        case Component::Family::Mask:
            if (!mask && static_cast<const Mask*>(c)->enabled()) mask = static_cast<const Mask*>(c);
            break;
        case Component::Family::RectTransform:
            if (!frame.rect) frame.rect = static_cast<const RectTransform*>(c);
            break;
        case Component::Family::Graphic:
            if (graphicCount < graphics.size()) graphics[graphicCount++] = static_cast<const Graphic*>(c);
            else moreGraphics = true;
            break;
        default:
            break;
        }
    }
    if (mask && frame.rect && !RectTransform::Contains(frame.Get(), aPoint)) return nullptr;
    const Transform& transform = aObject.transform();
    for (std::size_t i = transform.childCount(); i-- > 0;) {
        if (i >= transform.childCount()) continue;
        if (GameObject* hit = RaycastTree(aObject.ChildAt(i), aPoint, &frame)) return hit;
    }
    if (graphicCount == 0) return nullptr;
    // Later components first.
    const auto hits = [&](const Graphic* aGraphic) {
        if (!aGraphic || !aGraphic->enabled() || !aGraphic->raycastTarget()) return false;
        // A graphic refines its rect's test, so a point outside the rect misses it already.
        if (frame.rect && !RectTransform::Contains(frame.Get(), aPoint)) return false;
        return aGraphic->Raycast(aPoint);
    };
    if (moreGraphics) {
        for (std::size_t i = aObject.componentCount(); i-- > 0;)
            if (hits(FamilyCast<Graphic>(aObject.ComponentAt(i)))) return &aObject;
        return nullptr;
    }
    for (std::size_t i = graphicCount; i-- > 0;)
        if (hits(graphics[i])) return &aObject;
    return nullptr;
}

// --- Handlers ---

// aComponent as the handler I, or nullptr. What a class implements never changes, so the cast is
// made once per class (ComponentCast) and a pointer move over the canvas costs no failing
// dynamic casts.
template <class I>
I* HandlerCast(Component* aComponent) {
    return ComponentCast<I>(aComponent);
}

template <class I>
bool HasHandler(const GameObject& aObject) {
    for (std::size_t i = 0; i < aObject.componentCount(); ++i) {
        Component* c = aObject.ComponentAt(i);
        if (!HandlerCast<I>(c)) continue;
        Behaviour* b = c->AsBehaviour();
        if (!b || b->isActiveAndEnabled()) return true;
    }
    return false;
}

template <class I>
GameObject* FindHandler(GameObject* aFrom) {
    for (GameObject* o = aFrom; o; o = o->ParentObject()) {
        if (o->activeInHierarchy() && HasHandler<I>(*o)) return o;
    }
    return nullptr;
}

// Calls every enabled handler on the object, in component order. The object is held for the
// walk, so a handler may deactivate or destroy it; later handlers then see its new state.
template <class I, class F>
bool Execute(const Ref<GameObject>& aObject, F&& aCall) {
    if (!Live(aObject)) return false;
    bool any = false;
    const Ref<GameObject> keep = aObject;
    for (std::size_t i = 0; keep && i < keep->componentCount(); ++i) {
        Component* c = keep->ComponentAt(i);
        I* handler = HandlerCast<I>(c);
        if (!handler) continue;
        Behaviour* b = c->AsBehaviour();
        if (b && !b->isActiveAndEnabled()) continue;
        aCall(*handler);
        any = true;
    }
    return any;
}

// Drops targets that went inactive or were destroyed while held: they hear nothing more.
void Validate(Tracked& aTracked) {
    PointerEventData& d = aTracked.data;
    if (d.pointerPress && !Live(d.pointerPress)) {
        d.pointerPress = {};
        d.eligibleForClick = false;
    }
    if (d.pointerDrag && !Live(d.pointerDrag)) {
        d.pointerDrag = {};
        d.dragging = false;
    }
}

Tracked* FindTracked(EventState& aS, int aId, PointerButton aButton) {
    for (Tracked& t : aS.pointers)
        if (t.held && t.data.pointerId == aId && t.data.button == aButton) return &t;
    return nullptr;
}

void Down(EventState& aS, const Queued& aEvent) {
    if (Tracked* old = FindTracked(aS, aEvent.id, aEvent.button)) old->held = false; // a lost release
    Tracked* slot = nullptr;
    for (Tracked& t : aS.pointers) {
        if (!t.held) {
            slot = &t;
            break;
        }
    }
    if (!slot) return;
    slot->held = true;
    PointerEventData& d = slot->data;
    d = PointerEventData{};
    d.pointerId = aEvent.id;
    d.button = aEvent.button;
    d.position = aEvent.position;
    d.pressPosition = aEvent.position;
    GameObject* hit = EventSystem::Raycast(aEvent.position);
    d.pointerCurrentRaycast = RefOf(hit);
    d.rawPointerPress = d.pointerCurrentRaycast;
    d.eligibleForClick = true;
    d.clickCount = 1;

    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    if (press) {
        d.pointerPress = RefOf(press);
        Execute<IPointerDownHandler>(d.pointerPress, [&](IPointerDownHandler& aH) { aH.OnPointerDown(d); });
    } else {
        d.pointerPress = RefOf(FindHandler<IPointerClickHandler>(hit));
    }
    if (!slot->held) return;
    d.pointerDrag = RefOf(FindHandler<IDragHandler>(hit));
    if (d.pointerDrag)
        Execute<IInitializePotentialDragHandler>(
            d.pointerDrag, [&](IInitializePotentialDragHandler& aH) { aH.OnInitializePotentialDrag(d); });
    Validate(*slot);
}

void Move(EventState& aS, Tracked& aTracked, Vector2 aPosition) {
    Validate(aTracked);
    PointerEventData& d = aTracked.data;
    d.delta = aPosition - d.position;
    d.position = aPosition;
    d.pointerCurrentRaycast = RefOf(EventSystem::Raycast(aPosition));
    if (!d.pointerDrag) return;
    if (!d.dragging) {
        const Vector2 moved = aPosition - d.pressPosition;
        const bool far = std::sqrt(moved.x * moved.x + moved.y * moved.y) >= aS.dragThreshold;
        if (d.useDragThreshold && !far) return;
        d.dragging = true;
        Execute<IBeginDragHandler>(d.pointerDrag, [&](IBeginDragHandler& aH) { aH.OnBeginDrag(d); });
        Validate(aTracked);
        if (!d.pointerDrag) return;
    }
    Execute<IDragHandler>(d.pointerDrag, [&](IDragHandler& aH) { aH.OnDrag(d); });
    Validate(aTracked);
}

void Release(Tracked& aTracked, Vector2 aPosition, bool aClick) {
    Validate(aTracked);
    PointerEventData& d = aTracked.data;
    d.delta = aPosition - d.position;
    d.position = aPosition;
    GameObject* hit = EventSystem::Raycast(aPosition);
    d.pointerCurrentRaycast = RefOf(hit);
    const Ref<GameObject> press = d.pointerPress;
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& aH) { aH.OnPointerUp(d); });
    Validate(aTracked);
    if (aClick && d.pointerPress && d.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == d.pointerPress.Get())
        Execute<IPointerClickHandler>(d.pointerPress, [&](IPointerClickHandler& aH) { aH.OnPointerClick(d); });
    Validate(aTracked);
    if (d.pointerDrag && d.dragging) Execute<IEndDragHandler>(d.pointerDrag, [&](IEndDragHandler& aH) { aH.OnEndDrag(d); });
    aTracked.held = false;
    d = PointerEventData{};
}

void Dispatch(EventState& aS, const Queued& aEvent) {
    switch (aEvent.kind) {
    case Kind::Down:
        Down(aS, aEvent);
        return;
    case Kind::Move:
        for (Tracked& t : aS.pointers)
            if (t.held && t.data.pointerId == aEvent.id) Move(aS, t, aEvent.position);
        return;
    case Kind::Up:
        if (Tracked* t = FindTracked(aS, aEvent.id, aEvent.button)) {
            if (t->data.position != aEvent.position) Move(aS, *t, aEvent.position);
            if (t->held) Release(*t, aEvent.position, true);
        }
        return;
    case Kind::Cancel:
        for (Tracked& t : aS.pointers)
            if (t.held && (aEvent.id == kCancelAll || t.data.pointerId == aEvent.id)) Release(t, t.data.position, false);
        return;
    }
}

} // namespace

void EventSystem::PointerDown(int aPointerId, Vector2 aPosition, PointerButton aButton) {
    Enqueue(Kind::Down, aPointerId, aPosition, aButton);
}
void EventSystem::PointerMove(int aPointerId, Vector2 aPosition) {
    Enqueue(Kind::Move, aPointerId, aPosition, PointerButton::Left);
}
void EventSystem::PointerUp(int aPointerId, Vector2 aPosition, PointerButton aButton) {
    Enqueue(Kind::Up, aPointerId, aPosition, aButton);
}
void EventSystem::PointerCancel(int aPointerId) { Enqueue(Kind::Cancel, aPointerId, {}, PointerButton::Left); }

void EventSystem::Feed(std::span<const WindowEvent> aEvents) {
    for (const WindowEvent& e : aEvents) {
        const int id = e.pointerId == 0 ? kMousePointerId : e.pointerId - 1;
        switch (e.type) {
        case WindowEventType::PointerDown:
            PointerDown(id, e.position);
            break;
        case WindowEventType::PointerMove:
            PointerMove(id, e.position);
            break;
        case WindowEventType::PointerUp:
            PointerUp(id, e.position);
            break;
        case WindowEventType::PointerCancel:
            PointerCancel(id);
            break;
        case WindowEventType::FocusLost:
        case WindowEventType::EnterBackground:
            Enqueue(Kind::Cancel, kCancelAll, {}, PointerButton::Left);
            break;
        default:
            break;
        }
    }
}

void EventSystem::ProcessQueued() {
    EventState& s = State();
    for (Tracked& t : s.pointers)
        if (t.held) Validate(t);
    if (s.queue.empty()) return;
    s.dispatching.swap(s.queue);
    for (const Queued& e : s.dispatching) Dispatch(s, e);
    s.dispatching.clear();
}

float EventSystem::dragThreshold() { return State().dragThreshold; }
void EventSystem::setDragThreshold(float aPixels) { State().dragThreshold = aPixels >= 0.0f ? aPixels : 0.0f; }

GameObject* EventSystem::Raycast(Vector2 aScreenPoint) {
    const std::vector<Canvas*>& canvases = Canvas::rootCanvases();
    for (std::size_t i = canvases.size(); i-- > 0;) {
        if (i >= canvases.size()) continue;
        Canvas* canvas = canvases[i];
        if (canvas->renderMode != RenderMode::ScreenSpaceOverlay) continue;
        if (GameObject* hit = RaycastTree(canvas->gameObject(), aScreenPoint, nullptr)) return hit;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int aPointerId) {
    for (const Tracked& t : State().pointers)
        if (t.held && t.data.pointerId == aPointerId && (t.data.pointerCurrentRaycast || t.data.pointerPress)) return true;
    return false;
}

const PointerEventData* EventSystem::Pointer(int aPointerId, PointerButton aButton) {
    const Tracked* t = FindTracked(State(), aPointerId, aButton);
    return t ? &t->data : nullptr;
}

int EventSystem::heldPointerCount() {
    int n = 0;
    for (const Tracked& t : State().pointers) n += t.held ? 1 : 0;
    return n;
}

} // namespace Platform::UI
