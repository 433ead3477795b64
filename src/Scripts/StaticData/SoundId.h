/*
 * Numbers the sounds from 0 to 11 and gives the serializer a text name for each.
 */
#pragma once
// SoundId: the sounds a SoundSet maps to pooled templates.
#include "Platform/Serialization/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace Zumbrat {

// The numbers are written out, so an entry can be moved in the list without changing its value.
enum class SoundId : int {
    None = 0,
    eating = 1,
    levelup_blobrin = 2,
    increase = 3,
    fire = 4,
    jump = 5,
    hit = 6,
    win = 7,
    reward_window = 8,
    money = 9,
    upgrade = 10,
    timeup = 11,
};

} // namespace Zumbrat

template <>
struct Platform::EnumNames<Zumbrat::SoundId> {
    // A new sound needs a pair here and a larger count. Too many pairs fail to compile, while too
    // few leave trailing entries of value 0 with an empty name.
    static constexpr std::array<std::pair<Zumbrat::SoundId, std::string_view>, 12> values{{
        {Zumbrat::SoundId::None, "None"},
        {Zumbrat::SoundId::eating, "eating"},
        {Zumbrat::SoundId::levelup_blobrin, "levelup_blobrin"},
        {Zumbrat::SoundId::increase, "increase"},
        {Zumbrat::SoundId::fire, "fire"},
        {Zumbrat::SoundId::jump, "jump"},
        {Zumbrat::SoundId::hit, "hit"},
        {Zumbrat::SoundId::win, "win"},
        {Zumbrat::SoundId::reward_window, "reward_window"},
        {Zumbrat::SoundId::money, "money"},
        {Zumbrat::SoundId::upgrade, "upgrade"},
        {Zumbrat::SoundId::timeup, "timeup"},
    }};
};
