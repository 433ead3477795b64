#pragma once
// The analytics events; a value's name is the event name sent to the service.
#include <string_view>

namespace Zumbrat {

enum class TrackId {
    FirstLaunch = 0,
    GameStarted = 1,
    LevelStart = 2,
    LevelComplete = 3,
    LevelFailed = 4,
    BlobrinUpgrade = 5,
    AdView = 6,
    Tutorial = 7,
    ButtonUpgrade = 8,
    boss_start = 9,
    boss_complete = 10,
};

// The event name of aId; empty for a value outside the list.
constexpr std::string_view TrackIdName(TrackId aId) {
    switch (aId) {
    case TrackId::FirstLaunch: return "FirstLaunch";
    case TrackId::GameStarted: return "GameStarted";
    case TrackId::LevelStart: return "LevelStart";
    case TrackId::LevelComplete: return "LevelComplete";
    case TrackId::LevelFailed: return "LevelFailed";
    case TrackId::BlobrinUpgrade: return "BlobrinUpgrade";
    case TrackId::AdView: return "AdView";
    case TrackId::Tutorial: return "Tutorial";
    case TrackId::ButtonUpgrade: return "ButtonUpgrade";
    case TrackId::boss_start: return "boss_start";
    case TrackId::boss_complete: return "boss_complete";
    }
    return {};
}

// The name the event service sends (found by argument-dependent lookup).
constexpr std::string_view NameOf(TrackId aId) { return TrackIdName(aId); }

} // namespace Zumbrat
