/*
 * Holds shared handles to registered managers and steps them, last added first, whenever it is
 * executed itself. The list exists only between AddedToEngine and RemovedFromEngine; without it,
 * Add drops its argument and the other operations find no managers.
 */
#include "Libraries/Hivekit/Tasks/KivTaskManagerScenario.h"

#include "Libraries/Hivekit/Tasks/KivTaskManager.h"

#include <algorithm>

namespace Hivekit::Tasks {

KivTaskManagerScenario::KivTaskManagerScenario() : KivScenario("Task Manager Scenario") {}

void KivTaskManagerScenario::AddedToEngine() {
    KivScenario::AddedToEngine();
    _managers = std::make_unique<std::vector<std::shared_ptr<KivTaskManager>>>();
}

void KivTaskManagerScenario::RemovedFromEngine() {
    KivScenario::RemovedFromEngine();
    _managers.reset();
}

void KivTaskManagerScenario::Add(std::shared_ptr<KivTaskManager> aTaskManager) {
    if (_managers) _managers->push_back(std::move(aTaskManager));
}

void KivTaskManagerScenario::Remove(const KivTaskManager& aTaskManager) {
    if (!_managers) return;
    const auto it = std::find_if(_managers->begin(), _managers->end(), [&](const auto& m) { return m.get() == &aTaskManager; });
    if (it != _managers->end()) _managers->erase(it);
}

bool KivTaskManagerScenario::Contains(const KivTaskManager& aTaskManager) const {
    return _managers && std::any_of(_managers->begin(), _managers->end(), [&](const auto& m) { return m.get() == &aTaskManager; });
}

void KivTaskManagerScenario::KillAll() {
    if (!_managers) return;
    // Kill can erase the manager's entry through Stop and Remove, so the walk runs from the end
    // and rechecks the index against the shrunken list.
    for (int i = static_cast<int>(_managers->size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(_managers->size())) continue;
        const std::shared_ptr<KivTaskManager> manager = (*_managers)[static_cast<std::size_t>(i)];
        manager->Kill();
    }
}

void KivTaskManagerScenario::Execute() {
    KivScenario::Execute();
    if (!_managers) return;
    // A step may add or remove managers, so the loop walks a copy: added ones wait for the next
    // pass, and Contains skips those removed meanwhile.
    _snapshot.assign(_managers->begin(), _managers->end());
    for (auto it = _snapshot.rbegin(); it != _snapshot.rend(); ++it) {
        if (Contains(**it)) (*it)->Execute();
    }
    _snapshot.clear();
}

} // namespace Hivekit::Tasks
