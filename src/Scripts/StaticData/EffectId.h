#pragma once
// EffectId: the effects an EffectSet maps to pooled templates.
#include "Platform/Serialization/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace Zumbrat {

enum class EffectId : int {
    None = 0,
    AttackA = 1,
    AttackB = 2,
    AttackC = 3,
    FireA = 4,
    FireB = 5,
    FireC = 6,
    ActionA = 7,
    ActionB = 8,
    ActionC = 9,
    LevelUp = 10,
    Explosion = 11,
    StateChanged = 12,
    Kill = 13,
    Healing = 14,
    Revive = 15,
    Pickup = 16,
    Drop = 17,
    HitA = 18,
    HitB = 19,
    // The content names this one with a Cyrillic last letter; C++ keeps an ASCII name for it.
    HitC_Cyrillic = 20,
    Step = 21,
    Jump = 22,
    Landing = 23,
};

} // namespace Zumbrat

// Data files name 20 as in the content: "Hit" and a Cyrillic capital Es (UTF-8 D0 A1).
template <>
struct Platform::EnumNames<Zumbrat::EffectId> {
    static constexpr std::array<std::pair<Zumbrat::EffectId, std::string_view>, 24> values{{
        {Zumbrat::EffectId::None, "None"},
        {Zumbrat::EffectId::AttackA, "AttackA"},
        {Zumbrat::EffectId::AttackB, "AttackB"},
        {Zumbrat::EffectId::AttackC, "AttackC"},
        {Zumbrat::EffectId::FireA, "FireA"},
        {Zumbrat::EffectId::FireB, "FireB"},
        {Zumbrat::EffectId::FireC, "FireC"},
        {Zumbrat::EffectId::ActionA, "ActionA"},
        {Zumbrat::EffectId::ActionB, "ActionB"},
        {Zumbrat::EffectId::ActionC, "ActionC"},
        {Zumbrat::EffectId::LevelUp, "LevelUp"},
        {Zumbrat::EffectId::Explosion, "Explosion"},
        {Zumbrat::EffectId::StateChanged, "StateChanged"},
        {Zumbrat::EffectId::Kill, "Kill"},
        {Zumbrat::EffectId::Healing, "Healing"},
        {Zumbrat::EffectId::Revive, "Revive"},
        {Zumbrat::EffectId::Pickup, "Pickup"},
        {Zumbrat::EffectId::Drop, "Drop"},
        {Zumbrat::EffectId::HitA, "HitA"},
        {Zumbrat::EffectId::HitB, "HitB"},
        {Zumbrat::EffectId::HitC_Cyrillic, "Hit\xD0\xA1"},
        {Zumbrat::EffectId::Step, "Step"},
        {Zumbrat::EffectId::Jump, "Jump"},
        {Zumbrat::EffectId::Landing, "Landing"},
    }};
};
