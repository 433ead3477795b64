#pragma once
// The static facade of the framework: it owns the root scenario "Systems" (and, beside it, the
// entities and component families) for the whole run. Every operation here forwards to the root
// scenario; lookups usually go two levels deep: KivEngine::Get<Menu>()->Get<X>().
#include "Libraries/Hivekit/Core/KivEngineState.h"
#include "Libraries/Hivekit/Core/KivScenario.h"

#include <memory>

namespace Hivekit::Core {

class KivEngine {
public:
    KivEngine() = delete;

    // The root scenario, made on first use.
    static KivScenario& Scenario();

    // --- Systems ---
    template <class T>
    static std::shared_ptr<T> Add(int aPriority) {
        return Scenario().Add<T>(aPriority);
    }
    static SystemPtr Add(SystemPtr aSystem, int aPriority);
    static SystemPtr Remove(SystemPtr aSystem);
    template <class T>
    static std::shared_ptr<T> Remove() {
        return Scenario().Remove<T>();
    }
    template <class T>
    static std::shared_ptr<T> Get() {
        return Scenario().Get<T>();
    }

    // --- Phases, one call each, walked depth first through nested scenarios ---
    static void Initialize();
    static void Deinitialize();
    static void Execute();
    static void ExecuteFixed();
    static void ExecuteLate();
    static void Cleanup();
    static void Disable();
    static void Enable();
    static void Reset();

private:
    // The one place the facade's state lives; made on first use and registered for the
    // static reset.
    static KivEngineState& State();
    // The root scenario as an owning reference, held across a phase so a reset or removal made
    // from inside a step cannot destroy the scenario being walked.
    static std::shared_ptr<KivScenario> Root();
};

} // namespace Hivekit::Core
