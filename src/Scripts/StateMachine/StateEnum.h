#pragma once
// The states of the game flow, keyed by these values.
enum class StateEnum { Empty = 0, LobbyState = 1, PlayState = 2, TimeUpState = 3, BossState = 4, FinishState = 5, FailedState = 6 };

#include <string_view>

// The value's name, "LobbyState"; empty for a value outside the list.
constexpr std::string_view StateEnumName(StateEnum aState) {
    switch (aState) {
    case StateEnum::Empty: return "Empty";
    case StateEnum::LobbyState: return "LobbyState";
    case StateEnum::PlayState: return "PlayState";
    case StateEnum::TimeUpState: return "TimeUpState";
    case StateEnum::BossState: return "BossState";
    case StateEnum::FinishState: return "FinishState";
    case StateEnum::FailedState: return "FailedState";
    }
    return {};
}
