#include "Libraries/Hivekit/Core/KivBaseScenario.h"

#include <algorithm>

namespace Hivekit::Core {

KivBaseScenario::KivBaseScenario(std::string aName) : _name(std::move(aName)) {}

KivBaseScenario::~KivBaseScenario() = default;

template <class I>
void KivBaseScenario::File(const SystemPtr& aSystem, int aPriority, std::vector<KivPriorityPair<I>>& aList) {
    I* system = dynamic_cast<I*>(aSystem.get());
    if (system == nullptr) return;
    // The list is always sorted, so inserting after the last entry of equal or lower priority
    // gives exactly what appending and stable-sorting would.
    const auto at = std::upper_bound(aList.begin(), aList.end(), aPriority,
                                     [](int aValue, const KivPriorityPair<I>& aPair) { return aValue < aPair.Priority; });
    aList.insert(at, KivPriorityPair<I>(aSystem, system, aPriority));
}

template <class I>
void KivBaseScenario::Unfile(const ISystem* aSystem, std::vector<KivPriorityPair<I>>& aList) {
    std::erase_if(aList, [aSystem](const KivPriorityPair<I>& aPair) { return aPair.Owner.get() == aSystem; });
}

template <class I>
void KivBaseScenario::Walk(std::vector<KivPriorityPair<I>>& aList, void (I::*aPhase)(), KivPhase aPhaseName) {
    // The count is read once and the index counts down over the list as it is at each step,
    // so changes made by a step are seen by the rest of the walk.
    const int count = static_cast<int>(aList.size());
    for (int index = count - 1; index >= 0; --index) {
        // A step that removed several entries can leave the index past the end: skip it.
        if (index >= static_cast<int>(aList.size())) continue;
        // Copy the entry: the owning reference keeps the system alive even when its own step
        // removes it from this list.
        const KivPriorityPair<I> entry = aList[static_cast<std::size_t>(index)];
        if (_walkObserver) _walkObserver->OnStep(*this, aPhaseName, *entry.Owner);
        (entry.System->*aPhase)();
    }
}

void KivBaseScenario::SetWalkObserver(IWalkObserver* aObserver) {
    _walkObserver = aObserver;
    for (const auto& pair : _systems) {
        if (auto* nested = dynamic_cast<KivBaseScenario*>(pair.Owner.get())) nested->SetWalkObserver(aObserver);
    }
}

SystemPtr KivBaseScenario::Add(SystemPtr aSystem, int aPriority) {
    if (_lockCount >= 1) {
        _pending.push_back({KivPriorityPair<ISystem>(aSystem, aSystem.get(), aPriority), PendingChange::Add});
        return aSystem;
    }
    // A nested scenario is watched by this one's observer; the type test runs once, here.
    if (_walkObserver) {
        if (auto* nested = dynamic_cast<KivBaseScenario*>(aSystem.get())) nested->SetWalkObserver(_walkObserver);
    }
    File(aSystem, aPriority, _systems);
    File(aSystem, aPriority, _initializeSystems);
    File(aSystem, aPriority, _deinitializeSystems);
    File(aSystem, aPriority, _disableSystems);
    File(aSystem, aPriority, _enableSystems);
    File(aSystem, aPriority, _executeSystems);
    File(aSystem, aPriority, _executeFixedSystems);
    File(aSystem, aPriority, _executeLateSystems);
    File(aSystem, aPriority, _cleanupSystems);
    File(aSystem, aPriority, _resetSystems);
    if (aSystem) aSystem->AddedToEngine();
    return aSystem;
}

SystemPtr KivBaseScenario::Remove(SystemPtr aSystem) {
    if (_lockCount >= 1) {
        _pending.push_back({KivPriorityPair<ISystem>(aSystem, aSystem.get(), 0), PendingChange::Remove});
        return aSystem;
    }
    const ISystem* system = aSystem.get();
    Unfile(system, _systems);
    Unfile(system, _initializeSystems);
    Unfile(system, _deinitializeSystems);
    Unfile(system, _disableSystems);
    Unfile(system, _enableSystems);
    Unfile(system, _executeSystems);
    Unfile(system, _executeFixedSystems);
    Unfile(system, _executeLateSystems);
    Unfile(system, _cleanupSystems);
    Unfile(system, _resetSystems);
    if (aSystem) aSystem->RemovedFromEngine();
    return aSystem;
}

void KivBaseScenario::Lock() { ++_lockCount; }

void KivBaseScenario::Unlock() {
    --_lockCount;
    if (_lockCount <= 0) {
        _lockCount = 0;
        ApplyPending();
    }
}

void KivBaseScenario::ApplyPending() {
    // The count is read once; re-issued changes apply at once now that the lock is down.
    const std::size_t count = _pending.size();
    for (std::size_t i = 0; i < count && i < _pending.size(); ++i) {
        const PendingEntry entry = _pending[i];
        if (entry.change == PendingChange::Add)
            Add(entry.pair.Owner, entry.pair.Priority);
        else
            Remove(entry.pair.Owner);
    }
    _pending.clear();
}

void KivBaseScenario::AddedToEngine() {}
void KivBaseScenario::RemovedFromEngine() {}

void KivBaseScenario::Initialize() { Walk(_initializeSystems, &IInitializeSystem::Initialize, KivPhase::Initialize); }
void KivBaseScenario::Deinitialize() {
    Walk(_deinitializeSystems, &IDeinitializeSystem::Deinitialize, KivPhase::Deinitialize);
}

void KivBaseScenario::Execute() {
    if (!_enabled) return;
    Walk(_executeSystems, &IExecuteSystem::Execute, KivPhase::Execute);
}

void KivBaseScenario::ExecuteFixed() {
    if (!_enabled) return;
    Walk(_executeFixedSystems, &IExecuteFixedSystem::ExecuteFixed, KivPhase::ExecuteFixed);
}

void KivBaseScenario::ExecuteLate() {
    if (!_enabled) return;
    Walk(_executeLateSystems, &IExecuteLateSystem::ExecuteLate, KivPhase::ExecuteLate);
}

void KivBaseScenario::Cleanup() {
    if (!_enabled) return;
    Walk(_cleanupSystems, &ICleanupSystem::Cleanup, KivPhase::Cleanup);
}

void KivBaseScenario::Disable() {
    Walk(_disableSystems, &IDisableSystem::Disable, KivPhase::Disable);
    _enabled = false;
}

void KivBaseScenario::Enable() {
    Walk(_enableSystems, &IEnableSystem::Enable, KivPhase::Enable);
    _enabled = true;
}

void KivBaseScenario::Reset() { Walk(_resetSystems, &IResetSystem::Reset, KivPhase::Reset); }

} // namespace Hivekit::Core
