#pragma once
// PickItem: a pooled item the item dropper scatters, which can then be picked and collected
// into an inventory. Drop places it and hides its visual (scale zero; nothing grows it back
// unless a listener does); the drop, levitation and rotation settings are data only.
// Taking it from its pool registers its entity with the engine; an entity already registered
// is not added again, so a take, return, take cycle lists it once.
// Not the edible prop (Pickable): nothing in the game's flow drops these.
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Libraries/Hivekit/Pools/KivPoolable.h"
#include "Platform/Core/Ref.h"
#include "Platform/Events/Event.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class Inventory;

class PickItem : public Platform::Behaviour {
public:
    Platform::Event<PickItem&> EventDrop;
    Platform::Event<PickItem&> EventPick;
    Platform::Event<Inventory&> EventCollect;

    float dropTime = 2.0f;
    Platform::Ref<Platform::Transform> visual;
    float rotationSpeed = 0.0f;
    float levitationSpeed = 0.0f;
    Platform::Vector3 bottomLevitationPos{0.0f, 0.0f, 0.0f};
    Platform::Vector3 topLevitationPos{0.0f, 0.0f, 0.0f};

    bool isPicked = false;
    bool isDroped = false;
    bool isCollected = false;
    float timer = 0.0f;
    float dropTimer = 0.0f;
    Platform::Vector3 originScale{1.0f, 1.0f, 1.0f};

    static constexpr auto kFields = std::tuple{
        Platform::Field{"dropTime", &PickItem::dropTime},
        Platform::Field{"visual", &PickItem::visual},
        Platform::Field{"rotationSpeed", &PickItem::rotationSpeed},
        Platform::Field{"levitationSpeed", &PickItem::levitationSpeed},
        Platform::Field{"bottomLevitationPos", &PickItem::bottomLevitationPos},
        Platform::Field{"topLevitationPos", &PickItem::topLevitationPos},
    };

    Platform::Vector3 Position() const { return transform().position(); }
    void SetPosition(const Platform::Vector3& aPosition) { transform().setPosition(aPosition); }

    void Drop(const Platform::Vector3& aPosition);
    void Pick();
    void Collect(Inventory& aInventory);

    // The pool's extraction event.
    void OnExtracted();

    void Awake() override;
    void OnDestroy() override;

private:
    Platform::Ref<Hivekit::Core::KivEntity> _entity;
    Platform::Ref<Hivekit::Pools::KivPoolable> _poolable;
};

} // namespace Zumbrat
