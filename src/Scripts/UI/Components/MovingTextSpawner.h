#pragma once
// MovingTextSpawner: shows floating gains on a fixed set of labels placed on the HUD template,
// used in turn, so no label is made or destroyed during play. A spawner without labels reports
// it once and shows nothing (the gain itself is not affected).
#include "Platform/Core/Ref.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"
#include "Scripts/UI/Components/MovingText.h"

#include <tuple>
#include <vector>

namespace Zumbrat {

class MovingTextSpawner : public Platform::Behaviour {
public:
    std::vector<Platform::Ref<MovingText>> MovingTexts;

    static constexpr auto kFields = std::tuple{Platform::Field{"MovingTexts", &MovingTextSpawner::MovingTexts}};

    // "+" and aCount with two decimals on the next label, which then rises and fades.
    void Spawn(float aCount);
    // Moves on to the next label, back to the first after the last.
    void UpdateLast();

    int LastActive() const { return _lastActive; }

private:
    int _lastActive = 0;
    bool _reportedEmpty = false;
};

} // namespace Zumbrat
