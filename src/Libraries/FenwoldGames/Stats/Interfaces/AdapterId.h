#pragma once
// The analytics adapters the service knows of; only Facebook and GameAnalytics have adapters.
namespace Zumbrat {

enum class AdapterId {
    Undefined = 0,
    Amplitude = 1,
    Facebook = 2,
    Firebase = 3,
    GameAnalytics = 4,
    AppMetrica = 5,
    Sapwell = 6
};

} // namespace Zumbrat
