/*
 * Keeps a process-wide table of getters under "Type.Member" keys and answers text paths from it.
 * Registering fills both the type set and the getter map; reading splits the path, checks the
 * type, then runs the getter it finds.
 */
#include "Libraries/Hivekit/Extensions/StaticPropertyRegistry.h"

#include <map>
#include <set>

namespace Hivekit::Extensions {

namespace {

// The types are kept apart from the getters so that Read can tell an unknown type from an unknown
// member.
struct Registry {
    std::map<std::string, std::function<std::any()>, std::less<>> getters; // "Type.Member"
    std::set<std::string, std::less<>> types;
};

// Built on the first call, so registering during another file's static initialisation finds it
// constructed.
Registry& State() {
    static Registry registry;
    return registry;
}

} // namespace

void StaticPropertyRegistry::RegisterErased(std::string_view aTypeName, std::string_view aMember,
                                            std::function<std::any()> aGetter) {
    Registry& registry = State();
    registry.types.emplace(aTypeName);
    // aMember must hold no dot, because Read takes everything before the last dot as the type.
    registry.getters.insert_or_assign(std::string(aTypeName) + "." + std::string(aMember), std::move(aGetter));
}

std::any StaticPropertyRegistry::Read(std::string_view aPath, std::string& aError) {
    // Cleared first because EvalAsProperty takes an empty error as success.
    aError.clear();
    // The last dot splits the path: "A.B.C" gives type "A.B" and member "C".
    const std::size_t dot = aPath.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == aPath.size()) {
        aError = "`" + std::string(aPath) + "` is not a path of a type and its member";
        return {};
    }
    const std::string_view typeName = aPath.substr(0, dot);
    const std::string_view member = aPath.substr(dot + 1);
    const Registry& registry = State();
    if (registry.types.find(typeName) == registry.types.end()) {
        aError = "Type " + std::string(typeName) + " could not be found in any of the domain assemblies";
        return {};
    }
    const auto found = registry.getters.find(aPath);
    if (found == registry.getters.end()) {
        aError = "`" + std::string(member) + "` is not a readable static property or field of " + std::string(typeName);
        return {};
    }
    // The getter runs on each read, so the value is current and not the one at registration.
    return found->second();
}

} // namespace Hivekit::Extensions
