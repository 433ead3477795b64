#pragma once
// A variant of an A/B test: a scene component that the remote configuration selects by key.
#include "Platform/Scene/Behaviour.h"

namespace Zumbrat {

class Decision : public Platform::Behaviour {
public:
    virtual void Execute() {}
};

} // namespace Zumbrat
