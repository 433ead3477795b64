#pragma once
// ProgressService: the creature's experience bar. Each eaten item reports its experience
// through OnCollect; a full bar requests one growth (the Scale flag on every growing creature)
// and starts the next level's bar at 0, dropping the overflow. The bar is set up at
// tap-to-play; the lobby's size upgrade also requests a growth.
#include "Scripts/Nodes/LevelNode.h"
#include "Scripts/Nodes/ScaleNode.h"

#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Core/KivNodeList.h"
#include "Platform/Events/Event.h"

#include <memory>

namespace Zumbrat {

class LobbyViewController;
class GamePlayViewController;

class ProgressService final : public Hivekit::Core::ISystem {
public:
    // Raised by the eating step with one item's experience. Subscribers in order: this
    // service's TryUpdateScale, then whoever subscribes later.
    Platform::Event<float> OnCollect;
    // Subscribed to Scale; nothing raises it.
    Platform::Event<> OnScale;

    ProgressService() = default;
    ~ProgressService() override;
    ProgressService(const ProgressService&) = delete;
    ProgressService& operator=(const ProgressService&) = delete;

    void AddedToEngine() override;
    void RemovedFromEngine() override;

    // The first growing creature's size level; 0 without one.
    int GetCurrentLevel() const;
    // MaxExperience of the first experience row for aLevel over the levels in order; 0 if none.
    float GetMaxExpValue(int aLevel) const;
    void InitUI();
    void TryUpdateScale(float aExp);
    // Requests one smooth growth on every growing creature.
    void Scale();

    float CurrentExp() const { return _currentExp; }
    float CurrentMaxExp() const { return _currentMaxExp; }

private:
    void Unsubscribe();

    std::shared_ptr<Hivekit::Core::KivNodeList<ScaleNode>> _scaleNodes;
    std::shared_ptr<Hivekit::Core::KivNodeList<LevelNode>> _levelNodes;
    std::shared_ptr<LobbyViewController> _lobby;
    std::shared_ptr<GamePlayViewController> _hud;
    float _currentExp = 0.0f;
    float _currentMaxExp = 0.0f;
    int _increase = 0;
};

} // namespace Zumbrat
