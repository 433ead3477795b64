#pragma once
// The injection container: maps a requested type and an optional key to an implementation type,
// with three lifetimes (a new object per request, one made on the first request, or one handed
// in), and fills marked members by the exact declared type of each member.
//
// Ownership: singletons the container makes are owned by the container and live as long as it
// does; handed-in instances are only observed; a transient belongs to whoever asked for it (the
// caller of Resolve, or the std::shared_ptr member it was injected into) and the container keeps
// none of them. Injecting a transient into a member that cannot own it (a plain pointer or a
// Ref) throws, since nothing would keep the object alive.
#include "Libraries/Hivekit/Inject/IInjectContainer.h"
#include "Libraries/Hivekit/Inject/IInjector.h"
#include "Libraries/Hivekit/Inject/IServiceLocator.h"

#include <memory>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Hivekit::Inject {

class KivInjectContainer : public IInjectContainer, public IServiceLocator, public IInjector {
public:
    // One per implementation type.
    struct TypeData {
        void* Instance = nullptr;              // the singleton object; null until made or handed in
        const InjectTypeInfo* Type = nullptr;  // names, factory and the scanned member lists
        bool IsSingleton = false;
        std::shared_ptr<const void> KeepAlive; // the singleton's memory when made here, or a handed-in engine object's

        const std::vector<InjectMemberInfo>& Fields() const { return Type->fields; }
        const std::vector<InjectMemberInfo>& Properties() const { return Type->properties; }

        static TypeData Create(const InjectTypeInfo& aType, bool aIsSingleton, void* aInstance);
    };

    // Keys are looked up as views, without making a string per request.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view aKey) const noexcept { return std::hash<std::string_view>()(aKey); }
    };
    struct Implementation {
        std::type_index type;
        void* (*upcast)(void*); // implementation pointer -> requested-type pointer
    };
    using ImplementationsByKey = std::unordered_map<std::string, Implementation, KeyHash, std::equal_to<>>;

    // Registers itself as the singleton instance for IServiceLocator, without a key (not as
    // IInjectContainer or IInjector).
    KivInjectContainer();
    ~KivInjectContainer() override;
    KivInjectContainer(const KivInjectContainer&) = delete;
    KivInjectContainer& operator=(const KivInjectContainer&) = delete;

    using IInjectContainer::Register;
    using IInjectContainer::RegisterSingleton;
    using IInjector::Inject;
    using IServiceLocator::Resolve;

    void RegisterType(const InjectRequestedType& aRequested, const InjectTypeInfo& aImplementation, bool aIsSingleton,
                      void* aInstance, std::shared_ptr<const void> aKeepAlive, InjectKey aKey) override;
    std::shared_ptr<void> Resolve(std::type_index aType, InjectKey aKey) override;
    void* Inject(const InjectTypeInfo& aType, void* aObject) override;

    // Read-only views for diagnostics and tests.
    const std::unordered_map<std::type_index, ImplementationsByKey>& Types() const {
        return types;
    }
    const std::unordered_map<std::type_index, TypeData>& TypeDatas() const { return typeDatas; }

protected:
    // requested type -> key ("" for none) -> implementation type
    std::unordered_map<std::type_index, ImplementationsByKey> types;
    // implementation type -> its data
    std::unordered_map<std::type_index, TypeData> typeDatas;

private:
    void RegisterCore(const InjectRequestedType& aRequested, const InjectTypeInfo& aImplementation, TypeData aData,
                      InjectKey aKey);
    TypeData& TypeDataOf(const InjectTypeInfo& aType);
    // The object for aType and aKey, and whether it was made for this request alone.
    std::shared_ptr<void> Resolve(std::type_index aType, InjectKey aKey, bool& aTransient);
    std::shared_ptr<void> Make(TypeData& aData);
    void Assign(const InjectTypeInfo& aType, const InjectMemberInfo& aMember, void* aObject);

    std::vector<std::shared_ptr<void>> _owned;        // singletons made by the container
    std::unordered_set<std::type_index> _constructing; // implementation types being made right now
};

} // namespace Hivekit::Inject
