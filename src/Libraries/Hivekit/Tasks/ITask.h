#pragma once
// ITask: one step of a task manager's queue. Execute runs it once and says whether it has
// finished; Release drops what it holds once the manager no longer needs it.
#include <memory>

namespace Hivekit::Tasks {

class ITask {
public:
    virtual ~ITask() = default;

    // A cycled manager puts a finished task back at the end of its queue unless this is set.
    virtual bool IgnoreCycle() const = 0;
    virtual void SetIgnoreCycle(bool aIgnoreCycle) = 0;
    // Runs the task once; true when it has finished.
    virtual bool Execute() = 0;
    // Drops the process and resets the stored arguments.
    virtual void Release() = 0;

protected:
    ITask() = default;
    ITask(const ITask&) = default;
    ITask& operator=(const ITask&) = default;
};

// A manager owns its tasks.
using TaskPtr = std::unique_ptr<ITask>;

} // namespace Hivekit::Tasks
