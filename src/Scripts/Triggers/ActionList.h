#pragma once
// ActionList: a list of action items started by an explicit call (a scene wiring, not a
// receiver). Every call starts a further run; with `once`, only the first call does.
#include "Scripts/Triggers/ActionItem.h"

#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <tuple>
#include <vector>

namespace Zumbrat {

class ActionList : public Platform::Behaviour {
public:
    bool once = false;
    std::vector<ActionItem> list;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"once", &ActionList::once},
        Platform::Field{"list", &ActionList::list},
    };

    // Editor display colours.
    static constexpr Platform::Color _colorDisabled{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr Platform::Color _colorEnabled{89.0f / 255.0f, 139.0f / 255.0f, 1.0f, 1.0f};
    static constexpr Platform::Color _colorTurnOn{73.0f / 255.0f, 1.0f, 114.0f / 255.0f, 1.0f};
    static constexpr Platform::Color _colorTurnOff{1.0f, 66.0f / 255.0f, 111.0f / 255.0f, 1.0f};

    void Awake() override { _t = Platform::RefTo(transform()); }

    void CallAction(const Platform::Ref<Platform::GameObject>& aCaller);
    // Lets go of the callers the items still hold (a list called by its own object would
    // otherwise hold that object after it is destroyed).
    void OnDestroy() override;

    bool IsCalled() const { return _isCalled; }

private:
    Platform::Ref<Platform::Transform> _t;
    bool _isCalled = false;
};

} // namespace Zumbrat
