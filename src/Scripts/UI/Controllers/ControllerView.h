#pragma once
// How every controller makes its view: the template at aPath is instantiated as the last child
// of the canvas root (Game's UiRoot), so a view made later draws above the views made before
// it. Without a canvas root (a test that sets up no screens) the view becomes a root object of
// its own; a template that does not load leaves the controller without a view (ObjectFactory
// reports it).
#include "Platform/Core/Ref.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/Core/Game.h"
#include "Scripts/Helpers/ObjectFactory.h"
#include "Scripts/UI/Views/UIRoot.h"

#include <string_view>

namespace Zumbrat {

inline Platform::Transform* CanvasRootOf(const Platform::Ref<Zumbrat::Game>& aGame) {
    if (!aGame || !aGame->UiRoot) return nullptr;
    return &aGame->UiRoot->transform();
}

template <class V>
Platform::Ref<V> CreateControllerView(const Platform::Ref<Zumbrat::Game>& aGame, std::string_view aPath) {
    return ObjectFactory::Create<V>(aPath, CanvasRootOf(aGame));
}

// Whether a view exists and its object is switched on.
template <class V>
bool ViewShown(const Platform::Ref<V>& aView) {
    return aView && aView->gameObject().activeSelf();
}

} // namespace Zumbrat
