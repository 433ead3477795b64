/*
 * Adapts a callable without a result to ITask: SetProcess and SetArguments fill the task, and
 * Execute applies the stored callable to the stored arguments.
 */
#pragma once
// KivInstantTask: a task that is done after one run; its process returns nothing. Up to five
// stored arguments, as KivTask.
#include "Libraries/Hivekit/Tasks/ITask.h"

#include <functional>
#include <tuple>
#include <utility>

namespace Hivekit::Tasks {

template <class... TArgs>
class KivInstantTask : public ITask {
    static_assert(sizeof...(TArgs) <= 5, "KivInstantTask stores at most five arguments");

public:
    using TaskProcess = std::function<void(TArgs...)>;

    explicit KivInstantTask(bool aIgnoreCycle = false) : _ignoreCycle(aIgnoreCycle) {}

    KivInstantTask& SetProcess(TaskProcess aProcess) {
        _process = std::move(aProcess);
        return *this;
    }
    KivInstantTask& SetArguments(TArgs... aArgs) {
        _args = std::tuple<TArgs...>(std::move(aArgs)...);
        return *this;
    }

    bool IgnoreCycle() const override { return _ignoreCycle; }
    void SetIgnoreCycle(bool aIgnoreCycle) override { _ignoreCycle = aIgnoreCycle; }
    bool Execute() override {
        // The tuple is passed as an lvalue, so the arguments stay stored and a requeued task can
        // run again. Without a process, std::function throws std::bad_function_call.
        std::apply(_process, _args);
        return true;
    }
    void Release() override {
        _process = nullptr;
        // Assigning a fresh tuple requires every argument type to be default constructible.
        _args = std::tuple<TArgs...>();
    }

private:
    TaskProcess _process;
    std::tuple<TArgs...> _args;
    bool _ignoreCycle;
};

} // namespace Hivekit::Tasks
