#pragma once
// DeveloperCommands: the editor's context-menu actions and inspector buttons as named commands
// that tests and the developer key run. A component registers its commands when it wakes, with
// itself as their owner, and they go with it: a command whose owner is gone is skipped and
// dropped. Nothing in the running game depends on them.
#include "Platform/Core/Object.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/WeakRef.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Zumbrat {

class DeveloperCommands {
public:
    DeveloperCommands() = delete;

    struct Command {
        std::string name;
        Platform::WeakRef<Platform::Object> owner;
        std::function<void()> action;
    };

    static void Register(const Platform::Ref<Platform::Object>& aOwner, std::string aName, std::function<void()> aAction);
    // Drops every command of aOwner.
    static void Unregister(const Platform::Object& aOwner);
    // Runs every live command of that name, in registration order; how many ran.
    static int Invoke(std::string_view aName);
    // Runs the live commands of that name whose owner is aOwner; how many ran.
    static int Invoke(const Platform::Object& aOwner, std::string_view aName);
    // Runs the live command after the one the previous call ran, in registration order, back
    // to the first after the last (the developer key walks the list this way), and logs its
    // name and owner; false when there is none.
    static bool InvokeNext();
    // "name (owner)" of every live command, in registration order.
    static std::vector<std::string> List();
};

// Whether this is a developer build: tools that change saved data, and the developer keys,
// act only then. On in builds without NDEBUG; tests switch it.
class DeveloperBuild {
public:
    DeveloperBuild() = delete;
    static bool IsOn();
    static void Set(bool aOn);
};

} // namespace Zumbrat
