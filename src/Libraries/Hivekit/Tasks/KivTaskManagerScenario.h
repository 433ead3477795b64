#pragma once
// KivTaskManagerScenario: the "Task Manager Scenario" that steps every started Auto task
// manager once per frame, from the last joined to the first. The managers listed when a step
// begins are stepped; one that leaves the list meanwhile is skipped (one that left and joined
// again during the step is listed, so it is stepped), and one that joins during the step is
// first stepped in the next frame. The scenario is made the first time a manager starts (at
// priority -1 in the root scenario) and stays for the run; once taken out of the engine it drops
// its list and lists nothing more.
#include "Libraries/Hivekit/Core/KivScenario.h"

#include <memory>
#include <vector>

namespace Hivekit::Tasks {

class KivTaskManager;

class KivTaskManagerScenario : public Core::KivScenario {
public:
    KivTaskManagerScenario();

    using KivScenario::Add;
    using KivScenario::Remove;

    // Appends without a duplicate check.
    void Add(std::shared_ptr<KivTaskManager> aTaskManager);
    // Removes the first occurrence.
    void Remove(const KivTaskManager& aTaskManager);
    // Kills every listed manager, from the last to the first.
    void KillAll();

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    int Count() const { return _managers ? static_cast<int>(_managers->size()) : 0; }
    bool Contains(const KivTaskManager& aTaskManager) const;

private:
    std::unique_ptr<std::vector<std::shared_ptr<KivTaskManager>>> _managers;
    // The managers of the running step; keeps its capacity between frames.
    std::vector<std::shared_ptr<KivTaskManager>> _snapshot;
};

} // namespace Hivekit::Tasks
