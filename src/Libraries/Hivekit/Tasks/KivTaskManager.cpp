/*
 * Moves tasks from the queue into the current slot, runs the current one once per step, and
 * requeues or releases it when it finishes. Adding calls meet in AddTask, which starts an idle
 * manager: Start registers it with the shared scenario in Auto mode, and NextTask fills the slot.
 * Execute then drives each step and reports completion once the slot is empty. _isHasTask mirrors
 * whether the slot is filled.
 */
#include "Libraries/Hivekit/Tasks/KivTaskManager.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Tasks/KivTaskManagerScenario.h"
#include "Platform/Core/Context.h"
#include "Platform/Core/Time.h"

namespace Hivekit::Tasks {

namespace {

// The C# statics: the shared scenario, made on first use, once per run.
struct TaskManagerState {
    bool _isInitialized = false;
    std::shared_ptr<KivTaskManagerScenario> _scenario;
};

TaskManagerState& State() { return Platform::Context::Current().Get<TaskManagerState>(); }

} // namespace

std::shared_ptr<KivTaskManager> KivTaskManager::Do(bool aIsCycled) { return std::make_shared<KivTaskManager>(aIsCycled); }

KivTaskManagerScenario* KivTaskManager::Scenario() {
    auto& state = State();
    if (!state._isInitialized) {
        // The root holds the scenario for the rest of the run.
        state._scenario = Core::KivEngine::Add<KivTaskManagerScenario>(-1);
        state._isInitialized = true;
    }
    return state._scenario.get();
}

KivTaskManager& KivTaskManager::AddTask(TaskPtr aTask, bool aAtHead) {
    if (aAtHead) {
        // Goes ahead of the queued tasks but does not displace the current one: urgent A, then
        // urgent B, both added while another task is current, run as B, A.
        _queue.insert(_queue.begin(), std::move(aTask));
    } else {
        _queue.push_back(std::move(aTask));
    }
    Start();
    return *this;
}

TaskPtr KivTaskManager::MakeDelay(float aTime, bool aIgnoreCycle) {
    // The process is the manager's own: a manager outlives its tasks.
    return MakeTask<float>([this](float aSeconds) { return DelayProcess(aSeconds); }, std::tuple<float>(aTime), aIgnoreCycle);
}

KivTaskManager& KivTaskManager::Delay(float aTime, bool aIgnoreCycle) { return AddTask(MakeDelay(aTime, aIgnoreCycle), false); }

KivTaskManager& KivTaskManager::UrgentDelay(float aTime, bool aIgnoreCycle) { return AddTask(MakeDelay(aTime, aIgnoreCycle), true); }

KivTaskManager& KivTaskManager::OnComplete(TaskManagerCompleteDelegate aCallback) {
    _completeDelegate.Set(std::move(aCallback));
    return *this;
}

KivTaskManager& KivTaskManager::SetUpdateMode(UpdateMode aUpdateMode) {
    // Without this return, setting Auto again on a started manager would register it twice with
    // the scenario, which does not filter duplicates.
    if (aUpdateMode == _updateMode) return *this;
    _updateMode = aUpdateMode;
    if (_isStarted) {
        if (_updateMode == UpdateMode::Manual) {
            if (auto* scenario = Scenario()) scenario->Remove(*this);
        } else if (auto* scenario = Scenario()) {
            scenario->Add(shared_from_this());
        }
    }
    return *this;
}

void KivTaskManager::Start() {
    if (_isStarted) return;
    if (_updateMode == UpdateMode::Auto) {
        // shared_from_this needs a manager already held by a shared_ptr; otherwise it throws
        // std::bad_weak_ptr.
        if (auto* scenario = Scenario()) scenario->Add(shared_from_this());
    }
    NextTask(false);
    _isPaused = false;
    _isStarted = true;
}

void KivTaskManager::Stop() {
    if (_isStarted && _updateMode == UpdateMode::Auto) {
        if (auto* scenario = Scenario()) scenario->Remove(*this);
    }
    _isStarted = false;
}

void KivTaskManager::NextTask(bool aIgnoreCycle) {
    if (_currentTask) {
        // With A current and B queued, a cycled manager ends up with B current and A queued; with
        // A alone, A becomes current again.
        if (_isCycled && !aIgnoreCycle) {
            _queue.push_back(std::move(_currentTask));
        } else if (_currentTask.get() == _running) {
            // Released when its run returns, so its process is not destroyed while it runs.
            _retired = std::move(_currentTask);
        } else {
            _currentTask->Release();
        }
        _currentTask.reset();
    }
    if (!_queue.empty()) {
        _currentTask = std::move(_queue.front());
        _queue.erase(_queue.begin());
    }
    _isHasTask = static_cast<bool>(_currentTask);
}

void KivTaskManager::Execute() {
    if (!_isStarted || _isPaused) return;
    if (!_isHasTask) {
        // The manager may be dropped by a handler; the step keeps it alive (the scenario's
        // snapshot, or the owner calling Execute).
        Stop();
        // The manager is already stopped here, so a handler that adds a task restarts it; the
        // completion callback still runs afterwards.
        EventFinished(*this);
        _completeDelegate.Invoke();
        return;
    }
    _running = _currentTask.get();
    const bool finished = _currentTask->Execute();
    _running = nullptr;
    if (_retired) {
        _retired->Release();
        _retired.reset();
    }
    // A run that broke its own manager can leave no current task, hence the null test.
    if (finished && _currentTask) NextTask(_currentTask->IgnoreCycle());
}

void KivTaskManager::Break() {
    if (_isHasTask && _currentTask) NextTask(_currentTask->IgnoreCycle());
}

void KivTaskManager::Kill() {
    Stop();
    for (auto& task : _queue) {
        task->Release();
        task.reset();
    }
    _queue.clear();
}

bool KivTaskManager::DelayProcess(float aTime) {
    // With aTime 1 and frames of 0.4, the counts are 0.4, 0.8 and 1.2: the third run finishes, and
    // the extra 0.2 is dropped.
    const float t = _delay + Platform::Time::deltaTime();
    if (t >= aTime) {
        _delay = 0.0f;
        return true;
    }
    _delay = t;
    return false;
}

} // namespace Hivekit::Tasks
