#pragma once
// CharacterHaptic: haptic sequences keyed by game event, each played as its config's Android
// builder through HapticModule. Nothing calls it during play.
#include "Scripts/Components/Feedback/HapticModule.h"
#include "Scripts/Configs/HapticConfig.h"
#include "Scripts/StaticData/HapticKind.h"

#include "Platform/Core/Ref.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>
#include <vector>

namespace Zumbrat {

struct CharacterHapticData {
    HapticEventKind kind = HapticEventKind::OnCollect;
    Platform::Ref<HapticConfig> config;

    const HapticBuilder* GetBuilder() const { return config ? &config->GetBuilder() : nullptr; }

    static constexpr auto kFields = std::tuple{
        Platform::Field{"kind", &CharacterHapticData::kind},
        Platform::Field{"config", &CharacterHapticData::config},
    };
};

class CharacterHaptic : public Platform::Behaviour {
public:
    std::vector<CharacterHapticData> haptics;

    static constexpr auto kFields = std::tuple{Platform::Field{"haptics", &CharacterHaptic::haptics}};

    // The first entry of aKind; nothing when there is none.
    void Play(HapticEventKind aKind) const {
        for (const CharacterHapticData& entry : haptics) {
            if (entry.kind != aKind) continue;
            if (const HapticBuilder* builder = entry.GetBuilder()) HapticModule::Play(*builder);
            return;
        }
    }
};

} // namespace Zumbrat
