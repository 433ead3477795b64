#pragma once
// FallTableSystem: tips the tables over at their size level. It has no per-frame step: on every
// collected prop (ProgressService::OnCollect) each table that has not fallen and whose
// LevelToActivate equals a creature's current size level falls. The collection that makes the
// creature grow still counts at the old level, and a table whose level is skipped never falls.
#include "Scripts/Nodes/FallingTableNode.h"
#include "Scripts/Nodes/ScaleNode.h"

#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Core/KivNodeList.h"

#include <memory>

namespace Zumbrat {

class ProgressService;

class FallTableSystem final : public Hivekit::Core::ISystem {
public:
    FallTableSystem() = default;
    ~FallTableSystem() override;
    FallTableSystem(const FallTableSystem&) = delete;
    FallTableSystem& operator=(const FallTableSystem&) = delete;

    void AddedToEngine() override;
    void RemovedFromEngine() override;

    // The handler of ProgressService::OnCollect; the experience is not used.
    void Fall(float aExp);

private:
    void Unsubscribe();

    std::shared_ptr<Hivekit::Core::KivNodeList<FallingTableNode>> _falltableNodes;
    std::shared_ptr<Hivekit::Core::KivNodeList<ScaleNode>> _scaleNodes;
    std::shared_ptr<ProgressService> _progressService;
};

} // namespace Zumbrat
