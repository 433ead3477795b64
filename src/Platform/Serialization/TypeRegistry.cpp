/*
 * Holds the registered types and finds them by file name or by C++ type. One list owns the
 * TypeInfo objects and two maps point into it, so an entry has to be in all three. Nothing is ever
 * removed, which keeps the pointers that Find and Add give out valid until the statics are
 * destroyed.
 */
#include "Platform/Serialization/TypeRegistry.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace Platform {
namespace {
// Hashes names as views, so a look-up by a file's type name makes no string of its own.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view aName) const { return std::hash<std::string_view>{}(aName); }
};

struct RegistryState {
    std::vector<std::unique_ptr<TypeInfo>> types; // stable addresses
    std::unordered_map<std::string, const TypeInfo*, NameHash, std::equal_to<>> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};
// Not kept in the context: registrations describe code (see the header).
RegistryState& S() {
    // Built on the first call, so it is ready however early the first registration comes.
    static RegistryState state;
    return state;
}

// Refuses the brackets, blanks and commas that demangled templates and unnamed namespaces bring
// into a name.
bool WritableName(const std::string& aName) {
    if (aName.empty()) return false;
    for (char c : aName) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}
} // namespace

const FieldInfo* TypeInfo::FindField(std::string_view aName) const {
    for (const auto& f : fields) {
        if (f.name == aName) return &f;
    }
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::string_view aName) {
    auto& s = S();
    auto it = s.byName.find(aName);
    return it == s.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index aType) {
    auto& s = S();
    auto it = s.byType.find(aType);
    return it == s.byType.end() ? nullptr : it->second;
}

std::size_t TypeRegistry::Count() { return S().types.size(); }

// Runs all its checks before it stores anything, so a refused type leaves the registry as it was.
// The C++ type is not checked here, because Register has already returned the known entry for it.
const TypeInfo& TypeRegistry::Add(TypeInfo aInfo) {
    auto& s = S();
    if (!WritableName(aInfo.name))
        throw std::logic_error("TypeRegistry: the type name \"" + aInfo.name +
                               "\" cannot be written in a data file (use a named namespace, no templates)");
    if (s.byName.count(aInfo.name))
        throw std::logic_error("TypeRegistry: the name \"" + aInfo.name + "\" is taken by another type");
    for (std::size_t i = 0; i < aInfo.fields.size(); ++i) {
        for (std::size_t j = i + 1; j < aInfo.fields.size(); ++j) {
            if (aInfo.fields[i].name == aInfo.fields[j].name)
                throw std::logic_error("TypeRegistry: " + aInfo.name + " lists the field \"" + aInfo.fields[i].name +
                                       "\" twice");
        }
    }
    auto owned = std::make_unique<TypeInfo>(std::move(aInfo));
    // Taken before the move below, which leaves owned null; aInfo is moved from as well, so the
    // rest reads through this pointer.
    const TypeInfo* info = owned.get();
    s.types.push_back(std::move(owned));
    s.byName.emplace(info->name, info);
    s.byType.emplace(info->type, info);
    return *info;
}

} // namespace Platform
