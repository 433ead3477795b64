#pragma once
// LevelTimeService: counts a level's time down on the HUD and ends the play phase by entering
// the time-up state. Tap-to-play starts the countdown from LevelTime; a tutorial level stays
// untimed (its timer hidden) until the creature reaches size 10, which gives it 4 s. The
// rewarded bonus grants 15 s once and returns to play.
//
// The tutorial countdown, once started, stays started for the rest of the run: a later
// tutorial level (or a replayed one) counts down from tap-to-play with its LevelTime.
#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"
#include "Platform/Events/Event.h"

#include <memory>
#include <tuple>

namespace Zumbrat {

class GamePlayViewController;
class LevelManager;
class LevelProvider;
class LobbyViewController;
class StateManager;

class LevelTimeService final : public Hivekit::Core::ISystem, public Hivekit::Core::IExecuteSystem {
public:
    static constexpr int kBonusTime = 15;
    static constexpr int kTutorSize = 10;
    static constexpr int kTutorTime = 4;
    // The time a level counts down from until the upgrades write it at the level's load.
    static constexpr int kDefaultLevelTime = 30;

    // Raised after the time-up state was entered; the input and the prop search stop on it.
    Platform::Event<> OnTimeComplete;
    // Raised after bonus time was granted; the input and the prop search start again on it.
    Platform::Event<> OnBonusTimeAdded;

    Platform::Ref<Zumbrat::LevelManager> LevelManager_;
    Platform::Ref<Zumbrat::StateManager> StateManager_;
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectField(&LevelTimeService::LevelManager_),
                                               Hivekit::Inject::InjectField(&LevelTimeService::StateManager_)};

    LevelTimeService() = default;
    ~LevelTimeService() override;
    LevelTimeService(const LevelTimeService&) = delete;
    LevelTimeService& operator=(const LevelTimeService&) = delete;

    // Injects, looks up the lobby, the HUD and the level provider, and subscribes StartTimer to
    // tap-to-play, AddBonusTime to the HUD's reward and SetTutorTime to the creature's growth.
    void AddedToEngine() override;
    void RemovedFromEngine() override;
    // The countdown: at 0 or less it stops, enters the time-up state, then raises OnTimeComplete.
    void Execute() override;

    void StartTimer();
    // The rewarded bonus: 15 s, the countdown again, play again; the bonus flag is set last.
    void AddBonusTime();
    // At size 10 in a tutorial level: the 4 s countdown.
    void SetTutorTime(int aLevel);

    int LevelTime() const { return _levelTime; }
    void SetTime(int aSeconds) { _levelTime = aSeconds; }
    void AddTime(int aSeconds) { _levelTime += aSeconds; }
    bool BonusTimeIsGetting() const { return _bonusTimeIsGetting; }
    bool IsStarted() const { return _started; }
    float Timer() const { return _timer; }

private:
    bool IsTutorLevel() const;
    void Unsubscribe();

    std::shared_ptr<LobbyViewController> _lobby;
    std::shared_ptr<GamePlayViewController> _gamePlay;
    std::shared_ptr<LevelProvider> _levelProvider;
    bool _started = false;
    bool _bonusTimeIsGetting = false;
    bool _tutorTimerStated = false;
    float _timer = 0.0f;
    int _levelTime = kDefaultLevelTime;
};

} // namespace Zumbrat
