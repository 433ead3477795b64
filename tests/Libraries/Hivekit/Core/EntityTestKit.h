#pragma once
// Components and node classes shared by the entity, family, hierarchy and simple-system tests.
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Libraries/Hivekit/Core/KivNode.h"
#include "Platform/Core/Ref.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/GameObject.h"

#include <string>

namespace EntityTestKit {

using Platform::Ref;

class IPickable {
public:
    virtual ~IPickable() = default;
    virtual int Weight() const = 0;
};

class Prop : public Platform::Component {};
class Extra : public Platform::Component {};
class Pickable : public Platform::Component, public IPickable {
public:
    int Weight() const override { return 3; }
};
class Mover : public Platform::Component {};
class FastMover : public Mover {};

// A node class of the game's shape: named properties, one of a base class, one of an interface.
struct PropNode : Hivekit::Core::KivNode<> {
    Ref<Prop> PropPart;
    Ref<Mover> MoverPart;
    Ref<IPickable> Pick;
    static constexpr auto Properties() {
        return Hivekit::Core::KivNodeProperties<KivNode<>>(&PropNode::PropPart, &PropNode::MoverPart, &PropNode::Pick);
    }
};

// A scene object with an entity and the given components, in that order.
template <class... Cs>
Ref<Hivekit::Core::KivEntity> MakeEntity(const std::string& aName = "Entity") {
    auto object = Platform::GameObject::Create(aName);
    auto entity = object->AddComponent<Hivekit::Core::KivEntity>();
    (object->AddComponent<Cs>(), ...);
    return entity;
}

} // namespace EntityTestKit
