#pragma once
// The base of every screen view: a scene component on the root of the view's template. Show and
// Hide activate and deactivate the view's object; views whose screen is shown some other way
// override them (the transition cover, the preloader, the frame-rate overlay).
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/GameObject.h"

namespace Zumbrat {

class ViewBase : public Platform::Behaviour {
public:
    virtual void Show() { gameObject().SetActive(true); }
    virtual void Hide() { gameObject().SetActive(false); }
};

} // namespace Zumbrat
