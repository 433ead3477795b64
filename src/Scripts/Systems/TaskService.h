#pragma once
// TaskService: a pool of reusable per-frame tasks (callbacks run every frame until they report
// completion). Nothing starts one during play, but the service runs each frame and puts its
// pool size and active count on the frame-rate monitor's watch list. A level's unload kills
// the tasks that are not marked to survive it.
#include "Scripts/Systems/SimpleTask.h"

#include "Libraries/Hivekit/Core/Interfaces/IDeinitializeSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Zumbrat {

class TaskService final : public Hivekit::Core::ISystem,
                          public Hivekit::Core::IExecuteSystem,
                          public Hivekit::Core::IDeinitializeSystem {
public:
    static constexpr int kPoolSize = 100;
    static constexpr const char* kPoolKey = "TASK POOL: ";
    static constexpr const char* kActiveKey = "ACTIVE TASKS: ";

    // Fills the pool with 100 idle tasks.
    void AddedToEngine() override;
    // Empties the active list without pooling its tasks.
    void RemovedFromEngine() override;
    // Runs the active tasks from the last to the first, pooling the finished ones, then writes
    // the two watch entries.
    void Execute() override;
    // Kills and pools every active task not marked to survive the unload.
    void Deinitialize() override;

    // Starts aTask with a task from the pool (a new one when the pool is empty).
    SimpleTask* Run(TaskExecute aTask, bool aDontKillOnDeintialize = false);

    int PoolCount() const { return static_cast<int>(_pool.size()); }
    int ActiveCount() const { return static_cast<int>(_tasks.size()); }

private:
    void Release(std::size_t aIndex);

    // Tasks are owned here and handed out by address; a task moves between the two lists.
    std::vector<std::unique_ptr<SimpleTask>> _tasks;
    std::deque<std::unique_ptr<SimpleTask>> _pool;
    bool _isInitialized = false;
    // The watch values, kept so the per-frame write reuses them.
    std::string _poolText;
    std::string _activeText;
};

} // namespace Zumbrat
