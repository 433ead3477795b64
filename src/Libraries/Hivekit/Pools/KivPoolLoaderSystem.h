#pragma once
// KivPoolLoaderSystem: builds the pools listed in presets, countPerStep entries per frame, as a
// system of the engine's root scenario (priority 0) while it loads.
//
//   auto loader = std::make_shared<KivPoolLoaderSystem>();
//   loader->countPerStep = 10;
//   loader->AddPresets({"Pools/sounds_pool", "Pools/effects_pool"}).OnComplete(next).StartLoading();
//
// StartLoading makes the scene object "Pools" (the registry's parent), counts the entries,
// raises EventStart and the start callback, and then joins the root scenario; the first entries
// are registered at the next root step. Each step registers its entries (a pool with all of its
// initial objects each), raises EventProcess with the progress, and in the step that finishes
// raises EventComplete and the completion callback and leaves the engine.
//
// The loader must be owned by a shared_ptr (the scenario keeps it alive while it loads).
// One-shot callbacks are cleared right after they run; one set from inside itself is lost.
#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Pools/KivPoolLoadCursor.h"
#include "Libraries/Hivekit/Pools/KivPoolPreset.h"
#include "Platform/Core/Ref.h"
#include "Platform/Events/Callback.h"
#include "Platform/Events/Delegate.h"
#include "Platform/Events/Event.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Hivekit::Pools {

class KivPoolLoaderSystem : public Core::ISystem,
                            public Core::IExecuteSystem,
                            public std::enable_shared_from_this<KivPoolLoaderSystem> {
public:
    using PoolLoaderDelegate = Platform::Delegate<KivPoolLoaderSystem&>;
    using PoolLoaderProgressDelegate = Platform::Delegate<KivPoolLoaderSystem&, float>;
    using Callback = std::function<void(KivPoolLoaderSystem&)>;

    Platform::Event<KivPoolLoaderSystem&> EventStart;
    Platform::Event<KivPoolLoaderSystem&> EventComplete;
    Platform::Event<KivPoolLoaderSystem&, float> EventProcess;

    // The presets, in the order they were added.
    std::vector<Platform::Ref<KivPoolPreset>> pools;
    // Pool entries registered per step.
    std::int32_t countPerStep = 5;

    KivPoolLoaderSystem() = default;

    // Loads the preset at the resources path and appends it. A path that loads no preset
    // asserts, warns and appends nothing.
    KivPoolLoaderSystem& AddPreset(std::string_view aFileName);
    KivPoolLoaderSystem& AddPresets(std::initializer_list<std::string_view> aFileNames);
    KivPoolLoaderSystem& AddPresets(const std::vector<std::string>& aFileNames);

    KivPoolLoaderSystem& OnStart(Callback aCallback);
    KivPoolLoaderSystem& OnComplete(Callback aCallback);

    KivPoolLoaderSystem& StartLoading();

    bool IsStarted() const { return _isStarted; }
    const KivPoolLoadCursor& Cursor() const { return _cursor; }

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    // One loading step.
    void Execute() override;

    // The sender text of the loader's messages.
    std::string ToString() const { return "Hivekit.Pools.KivPoolLoaderSystem"; }

private:
    KivPoolLoadCursor _cursor;
    bool _isStarted = false;
    Platform::Callback<KivPoolLoaderSystem&> _startCallback;
    Platform::Callback<KivPoolLoaderSystem&> _completeCallback;
};

} // namespace Hivekit::Pools
