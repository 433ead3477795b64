#pragma once
// KivTaskManager: runs a queue of tasks one after another, one step per frame. The current task
// runs once per step until it reports that it has finished; the next queued task then becomes
// current and first runs at the next step. A cycled manager puts each finished task back at the
// end of its queue (unless the task ignores cycling), so its sequence repeats until it is killed.
// When a step finds no current task, the manager stops, raises EventFinished and runs its
// one-shot completion callback (cleared after it ran, so one set from inside it is lost).
//
// In the mode Auto a started manager is stepped by the shared KivTaskManagerScenario ("Task
// Manager Scenario", joined to the root scenario at priority -1 the first time a manager starts);
// in the mode Manual its owner calls Execute. Managers are shared: the scenario holds a started
// Auto manager, the owner keeps its own handle to kill it; make them with Do().
//
// Behaviour kept from the original on purpose: Kill stops and drops the queued tasks but keeps
// the current one (the next start requeues it on a cycled manager, releases it otherwise); Break
// and Kill leave the time a delay had counted in the manager, so its next delay ends that much
// sooner; a task added after the last task has finished but before the step that reports the
// finish stays queued and only becomes current at the next add. A task that is released while
// it runs (it broke or killed its own manager) is released after its run returns, so its process
// is never destroyed under it. Exceptions from a process are not caught.
#include "Libraries/Hivekit/Tasks/ITask.h"
#include "Libraries/Hivekit/Tasks/KivInstantTask.h"
#include "Libraries/Hivekit/Tasks/KivTask.h"

#include "Platform/Events/Callback.h"
#include "Platform/Events/Event.h"

#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace Hivekit::Tasks {

class KivTaskManagerScenario;

enum class UpdateMode { Auto = 0, Manual = 1 };

class KivTaskManager : public std::enable_shared_from_this<KivTaskManager> {
public:
    using TaskManagerCompleteDelegate = std::function<void()>;

    // Raised with the manager when it runs out of tasks.
    Platform::Event<KivTaskManager&> EventFinished;

    explicit KivTaskManager(bool aIsCycled = false) : _isCycled(aIsCycled) {}
    KivTaskManager(const KivTaskManager&) = delete;
    KivTaskManager& operator=(const KivTaskManager&) = delete;
    virtual ~KivTaskManager() = default;

    // A new manager: empty, not paused, not started, Auto.
    static std::shared_ptr<KivTaskManager> Do(bool aIsCycled = false);

    // The task forms. Each builds its task, puts it at the end of the queue (the Urgent forms:
    // at its head) and starts the manager. The typed forms take the stored arguments as a tuple.
    KivTaskManager& Task(std::function<bool()> aProcess, bool aIgnoreCycle = false) {
        return AddTask(MakeTask<>(std::move(aProcess), {}, aIgnoreCycle), false);
    }
    template <class F, class... TArgs>
    KivTaskManager& Task(F aProcess, std::tuple<TArgs...> aArgs, bool aIgnoreCycle = false) {
        return AddTask(MakeTask<TArgs...>(std::move(aProcess), std::move(aArgs), aIgnoreCycle), false);
    }
    KivTaskManager& InstantTask(std::function<void()> aProcess, bool aIgnoreCycle = false) {
        return AddTask(MakeInstant<>(std::move(aProcess), {}, aIgnoreCycle), false);
    }
    template <class F, class... TArgs>
    KivTaskManager& InstantTask(F aProcess, std::tuple<TArgs...> aArgs, bool aIgnoreCycle = false) {
        return AddTask(MakeInstant<TArgs...>(std::move(aProcess), std::move(aArgs), aIgnoreCycle), false);
    }
    KivTaskManager& UrgentTask(std::function<bool()> aProcess, bool aIgnoreCycle = false) {
        return AddTask(MakeTask<>(std::move(aProcess), {}, aIgnoreCycle), true);
    }
    template <class F, class... TArgs>
    KivTaskManager& UrgentTask(F aProcess, std::tuple<TArgs...> aArgs, bool aIgnoreCycle = false) {
        return AddTask(MakeTask<TArgs...>(std::move(aProcess), std::move(aArgs), aIgnoreCycle), true);
    }
    KivTaskManager& UrgentInstantTask(std::function<void()> aProcess, bool aIgnoreCycle = false) {
        return AddTask(MakeInstant<>(std::move(aProcess), {}, aIgnoreCycle), true);
    }
    template <class F, class... TArgs>
    KivTaskManager& UrgentInstantTask(F aProcess, std::tuple<TArgs...> aArgs, bool aIgnoreCycle = false) {
        return AddTask(MakeInstant<TArgs...>(std::move(aProcess), std::move(aArgs), aIgnoreCycle), true);
    }
    // Waits until aTime seconds of scaled frame time have passed.
    KivTaskManager& Delay(float aTime, bool aIgnoreCycle = false);
    KivTaskManager& UrgentDelay(float aTime, bool aIgnoreCycle = false);

    // Sets the one-shot completion callback, replacing one that has not run yet.
    KivTaskManager& OnComplete(TaskManagerCompleteDelegate aCallback);
    KivTaskManager& SetUpdateMode(UpdateMode aUpdateMode);

    // One step (the shared scenario calls it for Auto managers).
    void Execute();
    // Ends the current task at once, as if it had finished (started or not, paused or not).
    void Break();
    // Stops and releases the queued tasks; the current task stays current.
    void Kill();

    bool IsCycled() const { return _isCycled; }
    void SetIsCycled(bool aValue) { _isCycled = aValue; }
    bool IsPaused() const { return _isPaused; }
    void SetIsPaused(bool aValue) { _isPaused = aValue; }
    bool IsStarted() const { return _isStarted; }
    UpdateMode GetUpdateMode() const { return _updateMode; }
    // Queued tasks, without the current one.
    int TaskCount() const { return static_cast<int>(_queue.size()); }
    bool HasCurrentTask() const { return _isHasTask; }
    // The time the running delay has counted so far.
    float CountedDelay() const { return _delay; }

private:
    template <class... TArgs, class F>
    static TaskPtr MakeTask(F aProcess, std::tuple<TArgs...> aArgs, bool aIgnoreCycle) {
        auto task = std::make_unique<KivTask<TArgs...>>(aIgnoreCycle);
        task->SetProcess(std::move(aProcess));
        std::apply([&task](auto&&... aArg) { task->SetArguments(std::forward<decltype(aArg)>(aArg)...); }, std::move(aArgs));
        return task;
    }
    template <class... TArgs, class F>
    static TaskPtr MakeInstant(F aProcess, std::tuple<TArgs...> aArgs, bool aIgnoreCycle) {
        auto task = std::make_unique<KivInstantTask<TArgs...>>(aIgnoreCycle);
        task->SetProcess(std::move(aProcess));
        std::apply([&task](auto&&... aArg) { task->SetArguments(std::forward<decltype(aArg)>(aArg)...); }, std::move(aArgs));
        return task;
    }

    KivTaskManager& AddTask(TaskPtr aTask, bool aAtHead);
    TaskPtr MakeDelay(float aTime, bool aIgnoreCycle);
    void Start();
    void Stop();
    void NextTask(bool aIgnoreCycle = false);
    bool DelayProcess(float aTime);
    static KivTaskManagerScenario* Scenario();

    Platform::Callback<> _completeDelegate;
    std::vector<TaskPtr> _queue;
    TaskPtr _currentTask;
    // The task whose Execute is running, and a released one kept until that run returns.
    ITask* _running = nullptr;
    TaskPtr _retired;
    bool _isHasTask = false;
    float _delay = 0.0f;
    UpdateMode _updateMode = UpdateMode::Auto;
    bool _isCycled = false;
    bool _isPaused = false;
    bool _isStarted = false;
};

} // namespace Hivekit::Tasks
