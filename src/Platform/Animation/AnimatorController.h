#pragma once
// AnimatorController: the state graph an Animator plays, as a data asset.
//
// Two layers: layer 0 is the base pose, layer 1 is additive (its clips add their change from
// their own first frame, scaled by the layer's weight, on top of the base). Each state plays one
// clip; a state whose clip does not loop goes on to `next` when it ends, or holds its last frame
// when `next` is empty (on layer 1 it then leaves the layer empty, adding nothing). Transitions
// are taken by triggers: from the named state, or from any state of their layer when `from` is
// empty. A switch is immediate (no cross-fade).
#include "Platform/Animation/AnimationClip.h"
#include "Platform/Core/Ref.h"
#include "Platform/Resources/Asset.h"
#include "Platform/Serialization/Field.h"

#include <string>
#include <tuple>
#include <vector>

namespace Platform {

struct AnimatorState {
    std::string name;
    int layer = 0;
    Ref<AnimationClip> clip;
    float speed = 1.0f;
    std::string next;

    static constexpr auto kFields = std::tuple{
        Field{"name", &AnimatorState::name}, Field{"layer", &AnimatorState::layer},
        Field{"clip", &AnimatorState::clip}, Field{"speed", &AnimatorState::speed},
        Field{"next", &AnimatorState::next},
    };
};

struct AnimatorTransition {
    std::string trigger;
    int layer = 0;
    std::string from;
    std::string to;

    static constexpr auto kFields = std::tuple{
        Field{"trigger", &AnimatorTransition::trigger},
        Field{"layer", &AnimatorTransition::layer},
        Field{"from", &AnimatorTransition::from},
        Field{"to", &AnimatorTransition::to},
    };
};

class AnimatorController : public Asset {
public:
    // The state layer 0 starts in; layer 1 starts empty.
    std::string entryState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    static constexpr auto kFields = std::tuple{
        Field{"entryState", &AnimatorController::entryState},
        Field{"states", &AnimatorController::states},
        Field{"transitions", &AnimatorController::transitions},
    };
};

} // namespace Platform
