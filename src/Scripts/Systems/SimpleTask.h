#pragma once
// SimpleTask: one pooled per-frame task of the TaskService: a process run every frame until it
// returns true (finished).
#include <functional>
#include <utility>

namespace Zumbrat {

using TaskExecute = std::function<bool()>;

class SimpleTask {
public:
    bool DontKillOnDeintialize = false;
    bool IsAlive = false;

    void Init(TaskExecute aTask, bool aDontKillOnDeintialize) {
        _task = std::move(aTask);
        DontKillOnDeintialize = aDontKillOnDeintialize;
        IsAlive = true;
    }
    void Kill() {
        _task = nullptr;
        DontKillOnDeintialize = false;
        IsAlive = false;
    }
    // Runs the process once; true when it has finished (a task without a process has).
    bool Tick() { return _task ? _task() : true; }

private:
    TaskExecute _task;
};

} // namespace Zumbrat
