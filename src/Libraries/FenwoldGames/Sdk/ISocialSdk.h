#pragma once
// What the social adapter needs of a social SDK: a start with a completion callback and a
// show-game callback, and three values read for one log line. Callbacks arrive on the main
// thread, inside a frame.
#include <functional>
#include <string>

namespace Zumbrat {

class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;

    // Starts the SDK; aOnInitComplete runs once when the start has finished (successfully or
    // not), aOnShowGame whenever the game is hidden or shown again.
    virtual void Init(std::function<void()> aOnInitComplete, std::function<void(bool)> aOnShowGame) = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual std::string AppId() const = 0;
};

} // namespace Zumbrat
