#pragma once
// KivPoolLoader: the scene-component form of the pool loader. It walks the presets set in the
// editor with the same batches as KivPoolLoaderSystem, as a run of the component resumed once
// per frame: StartLoading (or Start, with loadOnStart) makes the "Pools" object and counts the
// entries; one frame later EventStart and the start callback run, followed by the first batch
// in the same frame, and one batch per frame after that. A start while started does nothing.
// At the end EventComplete and the completion callback run, and only then is the loader idle.
#include "Libraries/Hivekit/Pools/KivPoolLoadCursor.h"
#include "Libraries/Hivekit/Pools/KivPoolPreset.h"
#include "Platform/Core/Ref.h"
#include "Platform/Events/Callback.h"
#include "Platform/Events/Delegate.h"
#include "Platform/Events/Event.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Run.h"
#include "Platform/Serialization/Field.h"

#include <cstdint>
#include <functional>
#include <tuple>
#include <vector>

namespace Hivekit::Pools {

class KivPoolLoader : public Platform::Behaviour {
public:
    using PoolLoaderDelegate = Platform::Delegate<KivPoolLoader&>;
    using PoolLoaderProgressDelegate = Platform::Delegate<KivPoolLoader&, float>;
    using Callback = std::function<void(KivPoolLoader&)>;

    Platform::Event<KivPoolLoader&> EventStart;
    Platform::Event<KivPoolLoader&> EventComplete;
    Platform::Event<KivPoolLoader&, float> EventProcess;

    std::vector<Platform::Ref<KivPoolPreset>> pools;
    std::int32_t countPerStep = 5;
    bool loadOnStart = false;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"pools", &KivPoolLoader::pools},
        Platform::Field{"countPerStep", &KivPoolLoader::countPerStep},
        Platform::Field{"loadOnStart", &KivPoolLoader::loadOnStart},
    };

    KivPoolLoader& StartLoading();
    KivPoolLoader& OnStart(Callback aCallback);
    KivPoolLoader& OnComplete(Callback aCallback);

    bool IsStarted() const { return _isStarted; }
    const KivPoolLoadCursor& Cursor() const { return _cursor; }

    void Start() override;

private:
    Platform::Run Loading();

    KivPoolLoadCursor _cursor;
    bool _isStarted = false;
    Platform::Callback<KivPoolLoader&> _startCallback;
    Platform::Callback<KivPoolLoader&> _completeCallback;
};

} // namespace Hivekit::Pools
