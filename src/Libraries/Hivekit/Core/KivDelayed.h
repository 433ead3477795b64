#pragma once
// Runs an action once after a delay in seconds of scaled frame time, from the "Delayed Call
// Scenario" (root priority -1, made on first use). Keep the returned call only to Kill it.
#include "Libraries/Hivekit/Core/DelayedCall.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Hivekit::Core {

class KivDelayedCallScenario;

class KivDelayed {
public:
    KivDelayed() = delete;

    // The delayed-call scenario; on first use it is added to the root at priority -1.
    static KivDelayedCallScenario& Scenario();

    // aFunc must not be empty.
    static DelayedCallPtr Call(float aDelay, std::function<void()> aFunc);

    template <class T1>
    static std::shared_ptr<DelayedCall<T1>> Call(float aDelay, std::type_identity_t<std::function<void(T1)>> aFunc,
                                                 T1 aArg1) {
        auto call = std::make_shared<DelayedCall<T1>>();
        call->SetProcess(std::move(aFunc));
        call->SetArgumens(std::move(aArg1));
        return Schedule(std::move(call), aDelay);
    }
    template <class T1, class T2>
    static std::shared_ptr<DelayedCall<T1, T2>> Call(float aDelay,
                                                     std::type_identity_t<std::function<void(T1, T2)>> aFunc,
                                                     T1 aArg1, T2 aArg2) {
        auto call = std::make_shared<DelayedCall<T1, T2>>();
        call->SetProcess(std::move(aFunc));
        call->SetArgumens(std::move(aArg1), std::move(aArg2));
        return Schedule(std::move(call), aDelay);
    }
    template <class T1, class T2, class T3>
    static std::shared_ptr<DelayedCall<T1, T2, T3>> Call(float aDelay,
                                                         std::type_identity_t<std::function<void(T1, T2, T3)>> aFunc,
                                                         T1 aArg1, T2 aArg2, T3 aArg3) {
        auto call = std::make_shared<DelayedCall<T1, T2, T3>>();
        call->SetProcess(std::move(aFunc));
        call->SetArgumens(std::move(aArg1), std::move(aArg2), std::move(aArg3));
        return Schedule(std::move(call), aDelay);
    }
    template <class T1, class T2, class T3, class T4>
    static std::shared_ptr<DelayedCall<T1, T2, T3, T4>> Call(
        float aDelay, std::type_identity_t<std::function<void(T1, T2, T3, T4)>> aFunc, T1 aArg1, T2 aArg2, T3 aArg3,
        T4 aArg4) {
        auto call = std::make_shared<DelayedCall<T1, T2, T3, T4>>();
        call->SetProcess(std::move(aFunc));
        call->SetArgumens(std::move(aArg1), std::move(aArg2), std::move(aArg3), std::move(aArg4));
        return Schedule(std::move(call), aDelay);
    }

private:
    template <class C>
    static std::shared_ptr<C> Schedule(std::shared_ptr<C> aCall, float aDelay) {
        aCall->delay = aDelay;
        AddToScenario(aCall);
        return aCall;
    }
    static void AddToScenario(DelayedCallPtr aCall);
};

} // namespace Hivekit::Core
