#pragma once
// A system that holds other systems with integer priorities and passes each phase on to those
// of them that implement it. Every list is kept in ascending priority, equal priorities in the
// order of adding, and each phase walks its list from the last entry to the first: the highest
// priority runs first, equal priorities run newest first.
#include "Libraries/Hivekit/Core/Interfaces/ICleanupSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/IDeinitializeSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/IDisableSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/IEnableSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/IExecuteFixedSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/IExecuteLateSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/IInitializeSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/IResetSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/IWalkObserver.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Core/KivPriorityPair.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Hivekit::Core {

class KivBaseScenario : public ISystem,
                        public IInitializeSystem,
                        public IDeinitializeSystem,
                        public IExecuteSystem,
                        public IExecuteFixedSystem,
                        public IExecuteLateSystem,
                        public ICleanupSystem,
                        public IEnableSystem,
                        public IDisableSystem,
                        public IResetSystem {
public:
    enum class PendingChange { Add = 0, Remove = 1 };

    explicit KivBaseScenario(std::string aName);
    ~KivBaseScenario() override;
    KivBaseScenario(const KivBaseScenario&) = delete;
    KivBaseScenario& operator=(const KivBaseScenario&) = delete;

    // Builds a T with its parameterless constructor, adds it through the virtual Add and
    // returns it. Nothing overrides this: derived scenarios override Add(SystemPtr, int).
    template <class T>
    std::shared_ptr<T> Add(int aPriority) {
        static_assert(std::is_base_of_v<ISystem, T>, "Add<T>: T must implement ISystem");
        static_assert(std::is_default_constructible_v<T>, "Add<T>: T needs a public parameterless constructor");
        auto system = std::make_shared<T>();
        Add(SystemPtr(system), aPriority);
        return system;
    }

    // Lists the system under _systems and every phase it implements, then calls its
    // AddedToEngine. No duplicate check: a system added twice is listed (and run) twice.
    virtual SystemPtr Add(SystemPtr aSystem, int aPriority);
    // Unlists every listing of the system, then calls its RemovedFromEngine, also when it
    // was not listed.
    virtual SystemPtr Remove(SystemPtr aSystem);

    // The first listed system (lowest priority, earliest added among equals) that is a T: its
    // class, a base or an interface. This scenario's own list only; nested scenarios are not
    // searched. Null when none.
    template <class T>
    std::shared_ptr<T> Get() const {
        static_assert(std::is_polymorphic_v<T>, "Get<T>: T must be a class with virtual members");
        for (const auto& pair : _systems) {
            if (auto found = std::dynamic_pointer_cast<T>(pair.Owner)) return found;
        }
        return nullptr;
    }
    // Removes what Get<T> finds, if anything; returns it or null.
    template <class T>
    std::shared_ptr<T> Remove() {
        static_assert(std::is_polymorphic_v<T>, "Remove<T>: T must be a class with virtual members");
        for (const auto& pair : _systems) {
            if (auto found = std::dynamic_pointer_cast<T>(pair.Owner)) {
                Remove(pair.Owner);
                return found;
            }
        }
        return nullptr;
    }

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Initialize() override;
    void Deinitialize() override;
    void Execute() override;
    void ExecuteFixed() override;
    void ExecuteLate() override;
    void Cleanup() override;
    void Disable() override;
    void Enable() override;
    void Reset() override;

    // Tells aObserver (not owned; null for none) of every step this scenario and the scenarios
    // nested in it call, also those nested later. It must outlive its use or be set back to null.
    void SetWalkObserver(IWalkObserver* aObserver);
    IWalkObserver* WalkObserver() const { return _walkObserver; }

    const std::string& Name() const { return _name; }
    void SetName(std::string aName) { _name = std::move(aName); }
    bool IsLocked() const { return _lockCount > 0; }

private:
    struct PendingEntry {
        KivPriorityPair<ISystem> pair;
        PendingChange change;
    };

    // The deferral machinery of the base scenario. Nothing raises this lock, so additions and
    // removals always apply at once, also during a walk; it is kept so a scenario that needs
    // deferral has the same queue semantics as the delayed-call scenario.
    void Lock();
    void Unlock();
    void ApplyPending();

    template <class I>
    static void File(const SystemPtr& aSystem, int aPriority, std::vector<KivPriorityPair<I>>& aList);
    template <class I>
    static void Unfile(const ISystem* aSystem, std::vector<KivPriorityPair<I>>& aList);
    template <class I>
    void Walk(std::vector<KivPriorityPair<I>>& aList, void (I::*aPhase)(), KivPhase aPhaseName);

    int _lockCount = 0;
    bool _enabled = true;
    IWalkObserver* _walkObserver = nullptr;
    std::vector<KivPriorityPair<ISystem>> _systems;
    std::vector<KivPriorityPair<IInitializeSystem>> _initializeSystems;
    std::vector<KivPriorityPair<IDeinitializeSystem>> _deinitializeSystems;
    std::vector<KivPriorityPair<IExecuteSystem>> _executeSystems;
    std::vector<KivPriorityPair<IExecuteFixedSystem>> _executeFixedSystems;
    std::vector<KivPriorityPair<IExecuteLateSystem>> _executeLateSystems;
    std::vector<KivPriorityPair<IEnableSystem>> _enableSystems;
    std::vector<KivPriorityPair<IDisableSystem>> _disableSystems;
    std::vector<KivPriorityPair<ICleanupSystem>> _cleanupSystems;
    std::vector<KivPriorityPair<IResetSystem>> _resetSystems;
    std::vector<PendingEntry> _pending;
    std::string _name;
};

} // namespace Hivekit::Core
