#pragma once
// The "Menu" scenario: every screen controller is one of its systems, at priority 0, made by
// Create<T>() and kept for the whole run. Other code reaches a controller through
// KivEngine::Get<Menu>()->Get<T>().
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Core/KivScenario.h"
#include "Scripts/UI/Controllers/IController.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace Zumbrat {

class Menu final : public Hivekit::Core::KivScenario {
public:
    using KivScenario::Add;
    using KivScenario::Remove;

    Menu() : KivScenario("Menu") {}

    // Builds a T, lists it and adds it at priority 0, which runs its AddedToEngine.
    template <class T>
    std::shared_ptr<T> Create() {
        static_assert(std::is_base_of_v<IController, T>, "Menu::Create<T>: T must implement IController");
        static_assert(std::is_base_of_v<Hivekit::Core::ISystem, T>, "Menu::Create<T>: T must implement ISystem");
        auto controller = std::make_shared<T>();
        _controllers.push_back(controller);
        Add(Hivekit::Core::SystemPtr(controller), 0);
        return controller;
    }

    // The first created controller that is a T, or null.
    template <class T>
    std::shared_ptr<T> GetController() const {
        for (const auto& controller : _controllers) {
            if (auto found = std::dynamic_pointer_cast<T>(controller)) return found;
        }
        return nullptr;
    }

    template <class T>
    bool ContainsController() const {
        return GetController<T>() != nullptr;
    }

    // Removes the first controller that is a T from the scenario (its RemovedFromEngine runs)
    // and from the list.
    template <class T>
    void DestroyController() {
        for (auto it = _controllers.begin(); it != _controllers.end(); ++it) {
            if (auto found = std::dynamic_pointer_cast<T>(*it)) {
                std::shared_ptr<IController> keep = *it;
                _controllers.erase(it);
                Remove(std::dynamic_pointer_cast<Hivekit::Core::ISystem>(keep));
                return;
            }
        }
    }

private:
    std::vector<std::shared_ptr<IController>> _controllers;
};

} // namespace Zumbrat
