#pragma once
// KivTask: a task whose process returns whether it has finished, with up to five stored
// arguments handed to the process in order at each run. KivTask<> is the form without
// arguments; KivTask<T1, ..., T5> store theirs. (The original's chain of classes, each level
// adding one argument, is one variadic template here; Release resets every argument.)
#include "Libraries/Hivekit/Tasks/ITask.h"

#include <functional>
#include <tuple>
#include <utility>

namespace Hivekit::Tasks {

template <class... TArgs>
class KivTask : public ITask {
    static_assert(sizeof...(TArgs) <= 5, "KivTask stores at most five arguments");

public:
    using TaskProcess = std::function<bool(TArgs...)>;

    explicit KivTask(bool aIgnoreCycle = false) : _ignoreCycle(aIgnoreCycle) {}

    KivTask& SetProcess(TaskProcess aProcess) {
        _process = std::move(aProcess);
        return *this;
    }
    KivTask& SetArguments(TArgs... aArgs) {
        _args = std::tuple<TArgs...>(std::move(aArgs)...);
        return *this;
    }

    bool IgnoreCycle() const override { return _ignoreCycle; }
    void SetIgnoreCycle(bool aIgnoreCycle) override { _ignoreCycle = aIgnoreCycle; }
    bool Execute() override { return std::apply(_process, _args); }
    void Release() override {
        _process = nullptr;
        _args = std::tuple<TArgs...>();
    }

private:
    TaskProcess _process;
    std::tuple<TArgs...> _args;
    bool _ignoreCycle;
};

} // namespace Hivekit::Tasks
