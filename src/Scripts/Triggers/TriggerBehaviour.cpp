/*
 * Turns collider contacts into runs of the trigger's action list. The enter and exit handlers
 * filter a contact by activity, touch state and tag, record the phase in _current, and go through
 * CallAction when touchMode asks for that phase. CallAction prepares the items and starts a run
 * owned by this behaviour. UpdateTouchLogic has to be called regularly for the just-began and
 * just-ended phases to settle.
 */
#include "Scripts/Triggers/TriggerBehaviour.h"

#include "Scripts/Triggers/ActionRun.h"

#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Scene/Transform.h"

namespace Zumbrat {

void TriggerBehaviour::Awake() {
    // The base still collects the receivers, although this class's CallAction does not use them.
    InteractiveBehaviour::Awake();
    // The trigger takes nothing from the container (the call only makes its type known), so a
    // scene loaded before any container, as tools and tests load them, is not reported.
    if (Hivekit::Inject::KivInject::Injector()) Hivekit::Inject::KivInject::Inject(this);
}

// Prepares every item, then starts one run. With touchMode BeganTouch, an EndTouch item starts out
// as called, while BeganTouch and BeganAndEndTouch items do not.
bool TriggerBehaviour::CallAction(const Platform::Ref<Platform::GameObject>& aCaller, std::string_view aPort,
                                  std::string_view aArguments) {
    (void)aPort;
    (void)aArguments;
    if (!isActive) return false;
    for (ActionItem& item : list) {
        // Set before the run starts, because the run copies each item together with its Caller.
        item.Caller = aCaller;
        // Marks the items of the other phase as done already; every item still runs.
        item.isCalled = item.touchMode != TriggerTouchMode::BeganAndEndTouch && item.touchMode != touchMode;
    }
    StartRun(RunActionList(*this, list));
    // The run does not look at isActive, so a once-only trigger still finishes the run it has just
    // started.
    isActive = !isOnce;
    return true;
}

TriggerBehaviour::~TriggerBehaviour() { Platform::Guides::RemoveSource(*this); }

void TriggerBehaviour::OnEnable() { Platform::Guides::AddSource(*this); }

void TriggerBehaviour::OnDisable() { Platform::Guides::RemoveSource(*this); }

void TriggerBehaviour::OnDrawGuides() {
    bool missingTarget = false;
    for (const ActionItem& item : list) missingTarget = missingTarget || !item.target;
    Platform::Color color = isActive ? Platform::Color(1.0f, 1.0f, 1.0f, 1.0f) : Platform::Color(0.5f, 0.5f, 0.5f, 1.0f);
    if (missingTarget) color = Platform::Color(1.0f, 0.0f, 0.0f, 1.0f);
    const Platform::Matrix4x4 before = Platform::Guides::matrix;
    Platform::Guides::matrix = transform().localToWorldMatrix();
    Platform::Guides::color = color;
    Platform::Guides::DrawWireCube(Platform::Vector3(0.0f), Platform::Vector3(1.0f));
    if (showBox) {
        Platform::Guides::color = Platform::Color(color.r, color.g, color.b, 0.25f);
        Platform::Guides::DrawCube(Platform::Vector3(0.0f), Platform::Vector3(1.0f));
    }
    Platform::Guides::matrix = before;
}

void TriggerBehaviour::OnDestroy() {
    // The runs' copies of the items hold the callers too.
    StopAllRuns();
    currentObject.Reset();
    for (ActionItem& item : list) item.Caller.Reset();
}

// With the check on and no tags listed, no object passes.
bool TriggerBehaviour::PassesTag(const Platform::GameObject& aObject) const {
    if (!isCheckForTag) return true;
    for (const std::string& tag : tags)
        if (aObject.CompareTag(tag)) return true;
    return false;
}

void TriggerBehaviour::OnTriggerEnter(const Platform::Ref<Platform::Collider>& aOther) {
    if (!isActive || IsTouching() || !aOther || !PassesTag(aOther->gameObject())) return;
    // Phase and object are recorded before the call, so code it reaches already sees the touch.
    _current = 2;
    currentObject = Platform::RefTo(aOther->gameObject());
    if (touchMode == TriggerTouchMode::BeganTouch || touchMode == TriggerTouchMode::BeganAndEndTouch)
        CallAction(currentObject, {}, {});
}

void TriggerBehaviour::OnTriggerExit(const Platform::Ref<Platform::Collider>& aOther) {
    if (!isActive || !IsTouching() || !aOther || !PassesTag(aOther->gameObject())) return;
    _current = -1;
    if (touchMode == TriggerTouchMode::EndTouch || touchMode == TriggerTouchMode::BeganAndEndTouch)
        CallAction(currentObject, {}, {});
    // Cleared last, since the exit call above still passes this object as its caller.
    currentObject.Reset();
}

void TriggerBehaviour::UpdateTouchLogic() {
    // A phase must be seen by two calls before it settles. After an entry (_current 2, _last 0)
    // the first call only copies 2 to _last, and the second turns _current into 1; an exit goes
    // from -1 to 0 in the same way.
    if ((_current == 2 || _current == -1) && _current == _last) _current = _current == 2 ? 1 : 0;
    _last = _current;
}

} // namespace Zumbrat
