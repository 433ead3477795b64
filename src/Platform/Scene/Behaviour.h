#pragma once
// Behaviour: a component with an enabled flag and the engine's hooks.
//
// Hook order for one behaviour:
//   Awake      once, when its object is (or first becomes) active in hierarchy; also for a
//              disabled behaviour. Inside a CreationBatch, deferred to the end of the batch.
//   OnEnable   each time it becomes enabled and active in hierarchy (right after Awake).
//   Start      once, before its first FixedUpdate/Update, after every Awake of its batch.
//   FixedUpdate / Update / LateUpdate   per fixed step / frame while enabled and active.
//   OnDisable  each time it stops being enabled and active (also before OnDestroy).
//   OnDestroy  once when destroyed, if Awake ran.
// An exception thrown by a hook is caught and logged as an error; other hooks go on.
//
// ExecutionOrder() orders creation hooks inside a batch, Start calls of one frame and the
// per-frame calls (lower first; equal values keep their enable order).
//
// A behaviour added through GameObject::AddComponent<T> (data files too) is called only in the
// frame phases whose hooks T overrides, so the many behaviours that only react to creation or
// enabling cost nothing per frame. A behaviour made any other way is called in every phase.
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Run.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace Platform {

class Behaviour : public Component {
public:
    Behaviour();
    ~Behaviour() override;

    bool enabled() const { return _enabled; }
    // Runs OnEnable / OnDisable at once when the object is active in hierarchy.
    void setEnabled(bool aEnabled);
    bool isActiveAndEnabled() const;

    virtual int ExecutionOrder() const { return 0; }

    // Starts a run owned by this behaviour; its first step runs inside this call. Refused (error
    // log, no step, empty handle) while the object is inactive or the component destroyed.
    RunHandle StartRun(Run aRun);
    void StopRun(RunHandle& aHandle);
    void StopAllRuns();

    Behaviour* AsBehaviour() override { return this; }

    // Hooks: override what is needed.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // --- Lifecycle state, for the loop and the tests. ---
    bool awoken() const { return _awoken; }
    bool started() const { return _started; }

    // The frame phases this behaviour is called in (FrameHook bits).
    enum FrameHook : std::uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kAllFrameHooks = 7 };
    std::uint8_t frameHooks() const { return _frameHooks; }

    struct Internal;

private:
    friend struct Internal;
    void HandleObjectActivated() override;
    void HandleObjectDeactivated() override;
    void HandleDestroying() override;
    void Activate();       // Awake if needed, then OnEnable if enabled (object active)
    void EnableHooks();    // OnEnable + register for frame steps
    void DisableHooks();   // OnDisable + unregister

    std::vector<std::shared_ptr<Detail::RunState>> _runs;
    bool _enabled = true;
    bool _awoken = false;
    bool _hookEnabled = false; // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _startQueued = false;
    std::uint8_t _frameHooks = kAllFrameHooks;
};

// The calls the lifecycle machinery makes; not for game code.
struct Behaviour::Internal {
    // Calls a hook, catching and logging what it throws. Returns false if it threw.
    static bool Invoke(Behaviour& aBehaviour, void (Behaviour::*aHook)(), const char* aHookName);
    static void RunStart(Behaviour& aBehaviour);
    static void ActivateFromBatch(Behaviour& aBehaviour);
    static bool& startQueued(Behaviour& aBehaviour) { return aBehaviour._startQueued; }
    // Set before the behaviour is attached; later changes would leave the phase lists stale.
    static void SetFrameHooks(Behaviour& aBehaviour, std::uint8_t aHooks) { aBehaviour._frameHooks = aHooks; }
};

namespace Detail {
// True when T's hook is still Behaviour's own empty one. A hook T hides (private, overloaded,
// ambiguous) counts as overridden, which only costs a call.
template <class T>
concept InheritsFixedUpdate = requires {
    { &T::FixedUpdate } -> std::same_as<void (Behaviour::*)()>;
};
template <class T>
concept InheritsUpdate = requires {
    { &T::Update } -> std::same_as<void (Behaviour::*)()>;
};
template <class T>
concept InheritsLateUpdate = requires {
    { &T::LateUpdate } -> std::same_as<void (Behaviour::*)()>;
};
} // namespace Detail

// The frame hooks T overrides.
template <class T>
constexpr std::uint8_t FrameHooksOf() {
    std::uint8_t hooks = 0;
    if constexpr (!Detail::InheritsFixedUpdate<T>) hooks |= Behaviour::kFixedUpdateHook;
    if constexpr (!Detail::InheritsUpdate<T>) hooks |= Behaviour::kUpdateHook;
    if constexpr (!Detail::InheritsLateUpdate<T>) hooks |= Behaviour::kLateUpdateHook;
    return hooks;
}

template <class T>
struct ComponentSetup<T, std::enable_if_t<std::is_base_of_v<Behaviour, T>>> {
    static void Apply(T& aBehaviour) { Behaviour::Internal::SetFrameHooks(aBehaviour, FrameHooksOf<T>()); }
};

} // namespace Platform
