#pragma once
// Components that want trigger messages implement this interface next to their base class
// (class Door : public Behaviour, public ITriggerListener). After each physics step every
// component on both objects of a pair that started or stopped touching is told, as in the
// engine: the trigger's object hears about the other collider and the other object about the
// trigger. Messages reach disabled behaviours too; inactive or destroyed objects get none.
#include "Platform/Core/Ref.h"

namespace Platform {

class Collider;

class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerEnter(const Ref<Collider>& aOther) { (void)aOther; }
    virtual void OnTriggerExit(const Ref<Collider>& aOther) { (void)aOther; }
};

} // namespace Platform
