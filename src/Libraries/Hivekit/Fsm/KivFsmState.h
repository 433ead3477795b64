#pragma once
// Base of every state of a KivFsmAgent: a component on the state's own object, which the agent
// switches on while the state is current.
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/GameObject.h"

namespace Hivekit::Fsm {

class KivFsmState : public Platform::Behaviour {
public:
    // Once, after the agent made the state's object; aAgent is the agent's object.
    virtual void Create(Platform::GameObject& aAgent) { (void)aAgent; }
    virtual void Enter() {}
    // Every frame while the state is current.
    virtual void Execute() {}
    virtual void Exit() {}
};

} // namespace Hivekit::Fsm
