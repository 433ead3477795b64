#pragma once
// TriggerBehaviour: a trigger volume that runs its action list when a tagged collider enters or
// leaves it (touchMode: on entry, on exit, or both), while it is active. It needs a trigger
// collider on its object; the physics layer reports the contacts. One touch at a time: a second
// tagged collider entering while one is inside is ignored, and the first tagged collider to
// leave ends the touch. A collider that is switched off or destroyed inside the volume gives no
// exit, so the trigger stays touching.
//
// Calling it (as an action item's target) runs its own list, not its object's receivers; a
// once-only trigger then switches itself off, so once-only with BeganAndEndTouch runs on entry
// only.
//
// Its designer guide (Platform/Render/Guides.h) is a unit wire cube in the trigger's own space,
// white while active, grey while not and red while an item has no target; with showBox also a
// filled unit cube in that colour at a quarter alpha.
#include "Scripts/Triggers/ActionItem.h"
#include "Scripts/Triggers/InteractiveBehaviour.h"
#include "Scripts/Triggers/TriggerTouchMode.h"

#include "Platform/Core/Ref.h"
#include "Platform/Physics/TriggerListener.h"
#include "Platform/Render/Guides.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Serialization/Field.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Zumbrat {

class TriggerBehaviour : public InteractiveBehaviour, public Platform::ITriggerListener, public Platform::IGuideSource {
public:
    // Editor flag, not read.
    bool isInitial = false;
    // The editor guide draws a filled box too.
    bool showBox = true;
    TriggerTouchMode touchMode = TriggerTouchMode::BeganTouch;
    bool isCheckForTag = true;
    std::vector<std::string> tags{"Player"};
    std::vector<ActionItem> list;
    // The object of the collider that entered; cleared when it leaves.
    Platform::Ref<Platform::GameObject> currentObject;

    static constexpr auto kFields = std::tuple_cat(
        InteractiveBehaviour::kFields,
        std::tuple{
            Platform::Field{"isInitial", &TriggerBehaviour::isInitial},
            Platform::Field{"showBox", &TriggerBehaviour::showBox},
            Platform::Field{"touchMode", &TriggerBehaviour::touchMode},
            Platform::Field{"isCheckForTag", &TriggerBehaviour::isCheckForTag},
            Platform::Field{"tags", &TriggerBehaviour::tags},
            Platform::Field{"list", &TriggerBehaviour::list},
        });

    // The base's creation step, then the injection of this object.
    void Awake() override;

    bool CallAction(const Platform::Ref<Platform::GameObject>& aCaller, std::string_view aPort,
                    std::string_view aArguments) override;
    std::span<const std::string_view> Ports() const override { return kPorts; }
    bool IsSupportPorts() const override { return true; }
    bool IsSupportArgs() const override { return false; }

    // Lets go of the touching object and the callers the items still hold.
    void OnDestroy() override;

    ~TriggerBehaviour() override;
    void OnEnable() override;
    void OnDisable() override;
    // Leaves the guide matrix as it found it.
    void OnDrawGuides() override;
    const Platform::GameObject* GuideObject() const override { return &gameObject(); }

    void OnTriggerEnter(const Platform::Ref<Platform::Collider>& aOther) override;
    void OnTriggerExit(const Platform::Ref<Platform::Collider>& aOther) override;

    bool IsBeganTouch() const { return _current == 2; }
    bool IsTouching() const { return _current == 1 || _current == 2; }
    bool IsEndTouch() const { return _current == -1; }
    // Settles a just-began or just-ended touch that held since the previous update.
    void UpdateTouchLogic();
    void Reset() { _current = -1; }

private:
    bool PassesTag(const Platform::GameObject& aObject) const;

    static constexpr std::array<std::string_view, 3> kPorts{"Default", "Idle", "Combat"};
    // -1 just ended, 0 idle, 1 touching, 2 just began.
    int _current = 0;
    int _last = 0;
};

} // namespace Zumbrat
