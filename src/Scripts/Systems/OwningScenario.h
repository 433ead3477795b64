#pragma once
// A scenario that builds its own systems when it joins the engine, keeps them in the order it
// added them, and takes them out again in that same order when it leaves, before the base
// scenario's own leave hook runs. The game's Services and Gameplay scenarios are of this kind.
#include "Libraries/Hivekit/Core/KivScenario.h"

#include <string>
#include <utility>
#include <vector>

namespace Zumbrat {

class OwningScenario : public Hivekit::Core::KivScenario {
public:
    using KivScenario::Add;
    using KivScenario::Remove;

    struct AddedSystem {
        Hivekit::Core::SystemPtr system;
        int priority = 0;
    };
    // The systems this scenario made, in the order of adding.
    const std::vector<AddedSystem>& AddedSystems() const { return _added; }

    // The systems leave in the order they were added, then the base hook runs.
    void RemovedFromEngine() override {
        // Taken out of the member first, so nothing removed here sees a half-emptied list.
        std::vector<AddedSystem> added = std::move(_added);
        _added.clear();
        for (const auto& entry : added) Remove(entry.system);
        KivScenario::RemovedFromEngine();
    }

protected:
    explicit OwningScenario(std::string aName) : KivScenario(std::move(aName)) {}

    template <class T>
    void AddOwn(int aPriority) {
        _added.push_back({Add<T>(aPriority), aPriority});
    }

private:
    std::vector<AddedSystem> _added;
};

} // namespace Zumbrat
