#pragma once
// A state of a SimpleFSM: a component on the state's own object, active while it is current.
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/GameObject.h"

namespace Zumbrat {

class SimpleFSM;

class SimpleState : public Platform::Behaviour {
public:
    // Once, from the machine's initialisation; the base keeps both.
    virtual void OnCreate(SimpleFSM& aFsm, Platform::GameObject& aRoot) {
        _fsm = &aFsm;
        _root = &aRoot;
    }
    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnTick() {}

protected:
    SimpleFSM* _fsm = nullptr;            // the machine on an ancestor object, which outlives its states
    Platform::GameObject* _root = nullptr; // the machine's object
};

} // namespace Zumbrat
