#pragma once
// The social SDK of this build: nothing to connect to, so a start completes by itself on a
// later frame, on the main thread (from a player-loop hook), exactly once per Init. The
// controls let tests hold the completion back, complete at once or never, and show the game.
#include "Libraries/FenwoldGames/Sdk/ISocialSdk.h"
#include "Platform/Loop/PlayerLoop.h"

#include <cstdint>

namespace Zumbrat {

class LocalSocialSdk final : public ISocialSdk {
public:
    LocalSocialSdk();
    ~LocalSocialSdk() override;
    LocalSocialSdk(const LocalSocialSdk&) = delete;
    LocalSocialSdk& operator=(const LocalSocialSdk&) = delete;

    void Init(std::function<void()> aOnInitComplete, std::function<void(bool)> aOnShowGame) override;
    bool IsLoggedIn() const override { return false; }
    bool IsInitialized() const override { return _initialized; }
    std::string AppId() const override { return _appId; }

    // --- Controls. ---
    // A started Init completes this many frames after the frame of the call (1 by default).
    void CompleteAfterFrames(int aFrames);
    // The completion waits until CompleteNow or CompleteAfterFrames.
    void HoldCompletion();
    // The completion never comes.
    void NeverComplete();
    // Completes a started Init now (nothing when none is waiting).
    void CompleteNow();
    void SimulateShowGame(bool aIsGameShown);
    // What IsInitialized reports after the completion (true by default).
    void SetInitializesSuccessfully(bool aSuccess) { _succeeds = aSuccess; }
    void SetAppId(std::string aAppId) { _appId = std::move(aAppId); }

    int InitCalls() const { return _initCalls; }
    bool IsWaiting() const { return static_cast<bool>(_onInitComplete); }

private:
    enum class Mode { AfterFrames, Hold, Never };
    void Tick();

    Mode _mode = Mode::AfterFrames;
    int _frames = 1;
    std::int64_t _initFrame = 0;
    int _initCalls = 0;
    bool _initialized = false;
    bool _succeeds = true;
    std::string _appId = "stub";
    std::function<void()> _onInitComplete; // set while a completion is due
    std::function<void(bool)> _onShowGame;
    Platform::PlayerLoop::HookId _hook = 0;
};

} // namespace Zumbrat
