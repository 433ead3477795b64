/*
 * Moves tasks between an idle pool and an active list: Run takes one from the pool's front,
 * Execute ticks it each frame, and Release returns it to the back.
 */
#include "Scripts/Systems/TaskService.h"

#include "Scripts/UI/FpsMonitor.h"

#include <charconv>

namespace Zumbrat {

namespace {

// Writes aValue as plain decimal digits into aText, reusing its storage.
void WriteNumber(std::string& aText, int aValue) {
    // Room for a sign and the ten digits of a 32-bit int, so the conversion cannot run out of
    // space.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof(digits), aValue).ptr;
    aText.assign(digits, end);
}

} // namespace

void TaskService::AddedToEngine() {
    if (_isInitialized) return;
    for (int i = 0; i < kPoolSize; ++i) _pool.push_back(std::make_unique<SimpleTask>());
}

void TaskService::RemovedFromEngine() { _tasks.clear(); }

SimpleTask* TaskService::Run(TaskExecute aTask, bool aDontKillOnDeintialize) {
    std::unique_ptr<SimpleTask> task;
    if (_pool.empty()) {
        task = std::make_unique<SimpleTask>();
    } else {
        task = std::move(_pool.front());
        _pool.pop_front();
    }
    task->Init(std::move(aTask), aDontKillOnDeintialize);
    _tasks.push_back(std::move(task));
    return _tasks.back().get();
}

void TaskService::Release(std::size_t aIndex) {
    // Drops the callback, and whatever it captured, before the task waits in the pool.
    _tasks[aIndex]->Kill();
    _pool.push_back(std::move(_tasks[aIndex]));
    _tasks.erase(_tasks.begin() + static_cast<std::ptrdiff_t>(aIndex));
}

void TaskService::Execute() {
    // Counting down keeps Release from shifting tasks still to be visited; a task added by a
    // callback lands at the end and first runs next frame.
    for (std::size_t i = _tasks.size(); i-- > 0;) {
        if (i >= _tasks.size()) continue; // a task's process may have changed the list
        SimpleTask& task = *_tasks[i];
        if (!task.IsAlive || task.Tick()) Release(i);
    }
    WriteNumber(_poolText, PoolCount());
    WriteNumber(_activeText, ActiveCount());
    FpsMonitor::Watch(kPoolKey, _poolText);
    FpsMonitor::Watch(kActiveKey, _activeText);
}

void TaskService::Deinitialize() {
    for (std::size_t i = _tasks.size(); i-- > 0;) {
        if (!_tasks[i]->DontKillOnDeintialize) Release(i);
    }
}

} // namespace Zumbrat
