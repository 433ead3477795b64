/*
 * Two maps drive the container: a requested type and key lead to an implementation type, and that
 * type leads to its single data record. Resolve walks both, then either shares the singleton or
 * calls Make, which constructs an object and hands it to Inject. Inject resolves the marked
 * members one by one, so a single request can recurse through a whole graph of dependencies. The
 * set of types being made is shared by that recursion and turns a cycle into an error. Types
 * needed by a request must be registered before it, because a failed lookup throws.
 */
#include "Libraries/Hivekit/Inject/KivInjectContainer.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace Hivekit::Inject {
namespace {

// The error of a map addition whose key is already present; it becomes the nested cause of
// "Register type is failed!".
[[noreturn]] void ThrowDuplicateKey(std::string_view aKey) {
    throw std::invalid_argument("An item with the same key has already been added. Key: " + std::string(aKey));
}

// Removes a type from the set of types being made when the making ends, however it ends.
class ConstructingGuard {
public:
    ConstructingGuard(std::unordered_set<std::type_index>& aSet, std::type_index aType) : _set(aSet), _type(aType) {}
    // Runs on a normal return and on unwinding alike, so a type whose making failed can be
    // requested again.
    ~ConstructingGuard() { _set.erase(_type); }
    ConstructingGuard(const ConstructingGuard&) = delete;
    ConstructingGuard& operator=(const ConstructingGuard&) = delete;

private:
    std::unordered_set<std::type_index>& _set;
    std::type_index _type;
};

} // namespace

KivInjectContainer::TypeData KivInjectContainer::TypeData::Create(const InjectTypeInfo& aType, bool aIsSingleton,
                                                                  void* aInstance) {
    // KeepAlive stays empty here: RegisterType sets it afterwards from its argument, and Resolve
    // sets it once it has made a singleton.
    TypeData data;
    data.Instance = aInstance;
    data.Type = &aType;
    data.IsSingleton = aIsSingleton;
    return data;
}

KivInjectContainer::KivInjectContainer() {
    // The instance travels as void*, so it is cast first to IServiceLocator, the class named here
    // as the implementation; with several bases, a plain this may be a different address. No
    // KeepAlive is given, so the container does not own itself.
    RegisterCore(RequestedAs<IServiceLocator, IServiceLocator>(), InjectTypeOf<IServiceLocator>(),
                 TypeData::Create(InjectTypeOf<IServiceLocator>(), true, static_cast<IServiceLocator*>(this)), {});
}

KivInjectContainer::~KivInjectContainer() = default;

void KivInjectContainer::RegisterType(const InjectRequestedType& aRequested, const InjectTypeInfo& aImplementation,
                                      bool aIsSingleton, void* aInstance, std::shared_ptr<const void> aKeepAlive,
                                      InjectKey aKey) {
    TypeData data = TypeData::Create(aImplementation, aIsSingleton, aInstance);
    data.KeepAlive = std::move(aKeepAlive);
    RegisterCore(aRequested, aImplementation, std::move(data), aKey);
}

void KivInjectContainer::RegisterCore(const InjectRequestedType& aRequested, const InjectTypeInfo& aImplementation,
                                      TypeData aData, InjectKey aKey) {
    const std::string key(aKey.Text());
    bool madeInnerMap = false;
    bool addedKey = false;
    try {
        auto outer = types.find(aRequested.type);
        if (outer == types.end()) {
            outer = types.emplace(aRequested.type, ImplementationsByKey{}).first;
            madeInnerMap = true;
        }
        if (!outer->second.try_emplace(key, Implementation{aImplementation.type, aRequested.upcast}).second)
            ThrowDuplicateKey(key);
        addedKey = true;
        // There is one record per implementation type. Registering class A for one requested type
        // and then for another passes the first map but throws here, and so does registering A
        // twice under different keys.
        if (!typeDatas.try_emplace(aImplementation.type, std::move(aData)).second) ThrowDuplicateKey(aImplementation.names.fullName);
    } catch (...) {
        // A failed registration leaves nothing behind: otherwise the requested type would stay
        // mapped to an implementation whose data (and lifetime) belong to another registration.
        auto outer = types.find(aRequested.type);
        if (outer != types.end()) {
            // When the key was already present, addedKey is still false and the earlier
            // registration's entry survives. Likewise, the inner map is removed only if this call
            // created it.
            if (addedKey) outer->second.erase(key);
            if (madeInnerMap && outer->second.empty()) types.erase(outer);
        }
        std::throw_with_nested(std::runtime_error("Register type is failed!"));
    }
}

std::shared_ptr<void> KivInjectContainer::Resolve(std::type_index aType, InjectKey aKey) {
    bool transient = false;
    return Resolve(aType, aKey, transient);
}

std::shared_ptr<void> KivInjectContainer::Resolve(std::type_index aType, InjectKey aKey, bool& aTransient) {
    auto outer = types.find(aType);
    if (outer == types.end())
        throw std::runtime_error("The type `" + TypeNameOf(aType).shortName + "` is not registered.");
    auto inner = outer->second.find(aKey.Text());
    if (inner == outer->second.end()) {
        throw std::runtime_error("There is no implementation registered with the key `" + std::string(aKey.Text()) +
                                 "` for the type `" + TypeNameOf(aType).fullName + "`.");
    }
    // Copied, because Make can register further types through Inject, and a rehash of the map
    // would invalidate the iterator.
    const Implementation implementation = inner->second;
    // This reference stays valid across Make: inserting into an unordered_map may rehash it but
    // does not move its elements.
    TypeData& data = typeDatas.at(implementation.type);
    aTransient = !data.IsSingleton;
    if (data.IsSingleton) {
        if (data.Instance == nullptr) {
            // Instance is set only after Make returns. If making throws, it stays null and a later
            // request tries again; if a dependency asks for this same singleton meanwhile, it
            // reaches Make a second time and gets the circular dependency error.
            std::shared_ptr<void> made = Make(data);
            data.Instance = made.get();
            data.KeepAlive = made;
            _owned.push_back(std::move(made));
        }
        // A share of the container's own (or of a handed-in engine object's memory); a plain
        // handed-in instance is only pointed at.
        return std::shared_ptr<void>(std::const_pointer_cast<void>(data.KeepAlive), implementation.upcast(data.Instance));
    }
    std::shared_ptr<void> made = Make(data);
    // Computed before the move in the next statement, which leaves made empty. The returned
    // pointer shows the requested type's address but still destroys the whole implementation
    // object.
    void* requested = implementation.upcast(made.get());
    return std::shared_ptr<void>(std::move(made), requested);
}

std::shared_ptr<void> KivInjectContainer::Make(TypeData& aData) {
    const InjectTypeInfo& type = *aData.Type;
    // The factory is empty for an abstract class or one without a public default constructor; such
    // a type can be resolved only as a handed-in instance.
    if (!type.make) throw std::runtime_error("No parameterless constructor defined for type '" + type.names.fullName + "'.");
    // A type that needs itself, directly or through others, would recurse without end.
    if (!_constructing.insert(type.type).second) {
        throw std::runtime_error("The type `" + type.names.fullName +
                                 "` was requested again while it was being made (circular dependency).");
    }
    // Created only after the insert succeeded: in the circular case above, the entry belongs to
    // the outer Make and must stay until that one ends.
    ConstructingGuard guard(_constructing, type.type);
    std::shared_ptr<void> object = type.make();
    // Done while the type is still marked as being made. If A needs a B that needs an A, the
    // second request for A arrives here through B's injection and throws.
    Inject(type, object.get());
    return object;
}

// Finds the record for aType or adds one. Because a class has only one record, registering it
// explicitly after it was first injected fails as a duplicate, so registrations belong before
// injections.
KivInjectContainer::TypeData& KivInjectContainer::TypeDataOf(const InjectTypeInfo& aType) {
    auto found = typeDatas.find(aType.type);
    if (found != typeDatas.end()) return found->second;
    // A class injected before it was registered becomes a transient registration of itself.
    RegisterCore({aType.type, [](void* aObject) { return aObject; }}, aType, TypeData::Create(aType, false, nullptr), {});
    return typeDatas.at(aType.type);
}

void* KivInjectContainer::Inject(const InjectTypeInfo& aType, void* aObject) {
    const TypeData& data = TypeDataOf(aType);
    if (aObject == nullptr) {
        // A null object passes through when the class has no members to fill. The type has been
        // registered by then all the same.
        if (data.Fields().empty() && data.Properties().empty()) return aObject;
        throw std::runtime_error("Cannot inject into a null `" + aType.names.fullName + "`.");
    }
    // Fields first, then properties; an error ends the injection and keeps what was set.
    for (const InjectMemberInfo& member : data.Fields()) Assign(aType, member, aObject);
    for (const InjectMemberInfo& member : data.Properties()) Assign(aType, member, aObject);
    return aObject;
}

void KivInjectContainer::Assign(const InjectTypeInfo& aType, const InjectMemberInfo& aMember, void* aObject) {
    bool transient = false;
    std::shared_ptr<void> value = Resolve(aMember.type, aMember.attribute.Key, transient);
    // The lifetime is known only after the lookup, so a refused transient has already been made;
    // value destroys it as the exception leaves.
    if (transient && !aMember.owns) {
        throw std::runtime_error("A member of `" + aType.names.fullName + "` would hold a new `" +
                                 TypeNameOf(aMember.type).fullName +
                                 "` that nothing owns: a member for an object made per request must be a std::shared_ptr.");
    }
    aMember.assign(aObject, value);
}

} // namespace Hivekit::Inject
