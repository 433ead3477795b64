#pragma once
// TagTrigger: passes on the trigger contacts of colliders whose tag equals targetTag (a blank
// tag means "Untagged") as EventEnter and EventExit.
#include "Platform/Core/Ref.h"
#include "Platform/Events/Event.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Physics/TriggerListener.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <string>
#include <tuple>

namespace Zumbrat {

class TagTrigger : public Platform::Behaviour, public Platform::ITriggerListener {
public:
    Platform::Event<const Platform::Ref<Platform::Collider>&> EventEnter;
    Platform::Event<const Platform::Ref<Platform::Collider>&> EventExit;

    std::string targetTag;

    static constexpr auto kFields = std::tuple{Platform::Field{"targetTag", &TagTrigger::targetTag}};

    void Start() override;
    void OnTriggerEnter(const Platform::Ref<Platform::Collider>& aOther) override;
    void OnTriggerExit(const Platform::Ref<Platform::Collider>& aOther) override;

private:
    bool Matches(const Platform::Ref<Platform::Collider>& aOther) const;
};

} // namespace Zumbrat
