#pragma once
// KivFsmPreset: the data asset a KivFsmAgent builds its states from. Each state is a template
// carrying a KivFsmState; transitions are pairs of indices into `states`.
// Files: "<path>.asset.json" with {"type": "Hivekit.Fsm.KivFsmPreset", "fields": {"states":
// [{"name": "Idle", "prefab": "Fsm/Idle", "isDefault": true}], "transitions": [{"fromStateIndex":
// 0, "toStateIndex": 1}]}}.
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Resources/Asset.h"
#include "Platform/Resources/Template.h"
#include "Platform/Serialization/EnumNames.h"
#include "Platform/Serialization/Field.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace Hivekit::Fsm {

class KivFsmPreset : public Platform::Asset {
public:
    struct StateItem {
        std::string name;
        Platform::Ref<Platform::Template> prefab;
        // The node's place in an editor graph; never read at run time.
        Platform::Vector2 position{0.0f, 0.0f};
        bool isDefault = false;

        static constexpr auto kFields = std::tuple{
            Platform::Field{"name", &StateItem::name},
            Platform::Field{"prefab", &StateItem::prefab},
            Platform::Field{"position", &StateItem::position},
            Platform::Field{"isDefault", &StateItem::isDefault},
        };
    };

    struct TransitionItem {
        std::int32_t fromStateIndex = 0;
        std::int32_t toStateIndex = 0;

        static constexpr auto kFields = std::tuple{
            Platform::Field{"fromStateIndex", &TransitionItem::fromStateIndex},
            Platform::Field{"toStateIndex", &TransitionItem::toStateIndex},
        };
    };

    enum class PropKind { Bool = 0, Int = 1, Float = 2, Trigger = 3 };

    // Named values of the machine; the agent does not read them.
    struct PropItem {
        std::string name;
        PropKind kind = PropKind::Bool;
        bool boolValue = false;
        std::int32_t intValue = 0;
        float floatValue = 0.0f;

        static constexpr auto kFields = std::tuple{
            Platform::Field{"name", &PropItem::name},
            Platform::Field{"kind", &PropItem::kind},
            Platform::Field{"boolValue", &PropItem::boolValue},
            Platform::Field{"intValue", &PropItem::intValue},
            Platform::Field{"floatValue", &PropItem::floatValue},
        };
    };

    std::vector<StateItem> states;
    std::vector<TransitionItem> transitions;
    std::vector<PropItem> properties;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"states", &KivFsmPreset::states},
        Platform::Field{"transitions", &KivFsmPreset::transitions},
        Platform::Field{"properties", &KivFsmPreset::properties},
    };
};

} // namespace Hivekit::Fsm

template <>
struct Platform::EnumNames<Hivekit::Fsm::KivFsmPreset::PropKind> {
    using Kind = Hivekit::Fsm::KivFsmPreset::PropKind;
    static constexpr std::array<std::pair<Kind, std::string_view>, 4> values{
        {{Kind::Bool, "Bool"}, {Kind::Int, "Int"}, {Kind::Float, "Float"}, {Kind::Trigger, "Trigger"}}};
};
