#include "Libraries/FenwoldGames/Sdk/LocalSocialSdk.h"

#include "Platform/Core/Time.h"

#include <utility>

namespace Zumbrat {

LocalSocialSdk::LocalSocialSdk() {
    // Before Update: a completion due in this frame is seen by the runs resumed after Update.
    _hook = Platform::PlayerLoop::AddHook(Platform::LoopPhase::BeforeUpdate, [this] { Tick(); });
}

LocalSocialSdk::~LocalSocialSdk() { Platform::PlayerLoop::RemoveHook(_hook); }

void LocalSocialSdk::Init(std::function<void()> aOnInitComplete, std::function<void(bool)> aOnShowGame) {
    ++_initCalls;
    _onInitComplete = std::move(aOnInitComplete);
    _onShowGame = std::move(aOnShowGame);
    _initFrame = Platform::Time::frameCount();
}

void LocalSocialSdk::CompleteAfterFrames(int aFrames) {
    _mode = Mode::AfterFrames;
    _frames = aFrames < 1 ? 1 : aFrames;
}

void LocalSocialSdk::HoldCompletion() { _mode = Mode::Hold; }
void LocalSocialSdk::NeverComplete() { _mode = Mode::Never; }

void LocalSocialSdk::CompleteNow() {
    if (!_onInitComplete) return;
    // Taken out first: one completion per Init, even if the callback starts the SDK again.
    std::function<void()> complete = std::move(_onInitComplete);
    _onInitComplete = nullptr;
    _initialized = _succeeds;
    complete();
}

void LocalSocialSdk::SimulateShowGame(bool aIsGameShown) {
    if (_onShowGame) _onShowGame(aIsGameShown);
}

void LocalSocialSdk::Tick() {
    if (_mode != Mode::AfterFrames || !_onInitComplete) return;
    if (Platform::Time::frameCount() - _initFrame >= _frames) CompleteNow();
}

} // namespace Zumbrat
