/*
 * Drives a component through its hooks and owns the runs it starts. Activate is the way up: Awake
 * once, then EnableHooks, which registers the component, queues Start and invokes OnEnable.
 * DisableHooks is the way down. Hooks can change the component's state or re-enter these methods,
 * so the flags are set before a hook is invoked and checked again afterwards.
 */
#include "Platform/Scene/Behaviour.h"

#include "Platform/Log/Debug.h"
#include "Platform/Scene/BehaviourRegistry.h"
#include "Platform/Scene/GameObject.h"

#include <exception>
#include <string>

namespace Platform {

Behaviour::Behaviour() = default;
Behaviour::~Behaviour() {
    // Runs of a behaviour that is freed without being destroyed (at the end of its context) end here.
    for (auto& run : _runs) {
        if (run) RunScheduler::Stop(*run);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return _enabled && !IsDestroyed() && HasGameObject() && gameObject().activeInHierarchy();
}

void Behaviour::setEnabled(bool aEnabled) {
    if (_enabled == aEnabled) return;
    // Stored even while the object is inactive, so a later activation acts on it.
    _enabled = aEnabled;
    if (IsDestroyed() || IsBeingDestroyed() || !HasGameObject()) return;
    if (aEnabled) {
        if (gameObject().activeInHierarchy()) Activate();
    } else {
        // Runs are left going here; deactivating the object or destroying the component stops
        // them.
        DisableHooks();
    }
}

void Behaviour::HandleObjectActivated() { Activate(); }

void Behaviour::HandleObjectDeactivated() {
    StopAllRuns();
    DisableHooks();
}

void Behaviour::HandleDestroying() {
    StopAllRuns();
    DisableHooks();
    // A behaviour that never awoke gets no OnDestroy.
    if (_awoken) Internal::Invoke(*this, &Behaviour::OnDestroy, "OnDestroy");
}

void Behaviour::Activate() {
    if (IsDestroyed() || IsBeingDestroyed() || !HasGameObject()) return;
    if (!gameObject().activeInHierarchy()) return;
    if (!_awoken) {
        // While a batch is open nothing is marked as awoken. ActivateFromBatch later comes back
        // through Activate and repeats the checks; the batch must be closed by then, or the
        // behaviour is queued again.
        if (BehaviourRegistry::BatchOpen()) {
            BehaviourRegistry::QueueBatchActivation(std::static_pointer_cast<Behaviour>(shared_from_this()));
            return;
        }
        // Set first, so an Awake that leads back into Activate does not run twice.
        _awoken = true;
        Internal::Invoke(*this, &Behaviour::Awake, "Awake");
        // Awake may have deactivated the object or destroyed this component.
        if (IsDestroyed() || IsBeingDestroyed() || !HasGameObject() || !gameObject().activeInHierarchy()) return;
    }
    // A disabled behaviour still gets Awake, but not OnEnable. The second test matters when Awake
    // itself switched the component off and on, which has already enabled the hooks.
    if (_enabled && !_hookEnabled) EnableHooks();
}

void Behaviour::EnableHooks() {
    // Set before OnEnable, so a handler that disables the component at once still gets its
    // OnDisable.
    _hookEnabled = true;
    auto self = std::static_pointer_cast<Behaviour>(shared_from_this());
    BehaviourRegistry::Register(self);
    if (!_started && !_startQueued) BehaviourRegistry::QueueStart(self);
    Internal::Invoke(*this, &Behaviour::OnEnable, "OnEnable");
}

void Behaviour::DisableHooks() {
    if (!_hookEnabled) return;
    _hookEnabled = false;
    BehaviourRegistry::Unregister(*this);
    Internal::Invoke(*this, &Behaviour::OnDisable, "OnDisable");
}

// An invalid run gives an empty handle without a message, while a destroyed component or inactive
// object is logged. The enabled flag is not checked, so a disabled behaviour on an active object
// can start runs.
RunHandle Behaviour::StartRun(Run aRun) {
    if (!aRun.IsValid()) return {};
    if (IsDestroyed() || IsBeingDestroyed() || !HasGameObject()) {
        Debug::LogError("Run could not be started: the component '" + ToString() + "' is destroyed.", this);
        return {};
    }
    if (!gameObject().activeInHierarchy()) {
        Debug::LogError("Run could not be started: the object '" + name() + "' is inactive.", this);
        return {};
    }
    // Forget runs that have ended (keeps the list short without a per-frame sweep).
    std::erase_if(_runs, [](const auto& r) { return !r || r->finished; });
    auto state = RunScheduler::Prepare(std::move(aRun), shared_from_this());
    if (!state) return {};
    // Listed before it begins, so a StopAllRuns reached from inside Begin finds it.
    _runs.push_back(state);
    RunScheduler::Begin(state);
    return RunHandle(state);
}

void Behaviour::StopRun(RunHandle& aHandle) { aHandle.Stop(); }

void Behaviour::StopAllRuns() {
    if (_runs.empty()) return;
    // The list is moved out first, so if stopping a run leads back here or starts another, the
    // vector being walked does not change.
    auto runs = std::move(_runs);
    _runs.clear();
    for (auto& run : runs) {
        if (run) RunScheduler::Stop(*run);
    }
}

// Returns false if the hook threw. The flags set beforehand stay, so a behaviour whose Awake threw
// counts as awoken and goes on to OnEnable.
bool Behaviour::Internal::Invoke(Behaviour& aBehaviour, void (Behaviour::*aHook)(), const char* aHookName) {
    try {
        (aBehaviour.*aHook)();
        return true;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Exception in ") + aHookName + " of " + aBehaviour.ToString() + ": " + e.what(),
                        &aBehaviour);
    } catch (...) {
        Debug::LogError(std::string("Unknown exception in ") + aHookName + " of " + aBehaviour.ToString(), &aBehaviour);
    }
    return false;
}

void Behaviour::Internal::RunStart(Behaviour& aBehaviour) {
    // A behaviour disabled before its turn is skipped with _started still false, so Start is not
    // counted as done.
    if (aBehaviour._started || !aBehaviour._hookEnabled || aBehaviour.IsDestroyed() || aBehaviour.IsBeingDestroyed())
        return;
    aBehaviour._started = true;
    Invoke(aBehaviour, &Behaviour::Start, "Start");
}

void Behaviour::Internal::ActivateFromBatch(Behaviour& aBehaviour) { aBehaviour.Activate(); }

} // namespace Platform
