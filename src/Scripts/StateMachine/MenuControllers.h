#pragma once
// The screen controllers the states drive, looked up in the Menu scenario at each use (null when
// the menu or the controller is not there).
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Scripts/Systems/Menu.h"

#include <memory>

namespace Zumbrat {

template <class T>
std::shared_ptr<T> MenuController() {
    const auto menu = Hivekit::Core::KivEngine::Get<Menu>();
    return menu ? menu->Get<T>() : nullptr;
}

} // namespace Zumbrat
