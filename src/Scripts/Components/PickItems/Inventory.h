#pragma once
// Inventory: counts resources, one entry per resource in order of first addition. Resources
// match by ID (the description's asset name), so two assets of one name share an entry. Every
// change raises EventAdd or EventRemove, then EventChanged, with the quantity it applied.
// Quantities wrap like the original's unchecked integers instead of overflowing.
#include "Platform/Core/Ref.h"
#include "Platform/Events/Event.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"
#include "Scripts/Configs/InventoryItem.h"
#include "Scripts/Configs/ResourceDescription.h"

#include <string_view>
#include <tuple>
#include <vector>

namespace Zumbrat {

class Inventory;
using InventoryDelegate = Platform::Event<Inventory&, const Platform::Ref<ResourceDescription>&, int>;

class Inventory : public Platform::Behaviour {
public:
    InventoryDelegate EventAdd;
    InventoryDelegate EventRemove;
    InventoryDelegate EventChanged;

    std::vector<InventoryItem> items;

    static constexpr auto kFields = std::tuple{Platform::Field{"items", &Inventory::items}};

    // Adds aQuantity (a negative one lowers the entry, with no floor), appending a new entry
    // for a resource not held.
    void Add(const Platform::Ref<ResourceDescription>& aDescription, int aQuantity);
    // Stores max(aQuantity, 0).
    void Set(const Platform::Ref<ResourceDescription>& aDescription, int aQuantity);
    // Takes min(held, aQuantity) away (a negative aQuantity counts as 0, so a removal never
    // adds); nothing for a resource not held.
    void Remove(const Platform::Ref<ResourceDescription>& aDescription, int aQuantity);

    int GetQuantity(const Platform::Ref<ResourceDescription>& aDescription) const;
    int GetQuantity(std::string_view aId) const;
    int Find(const Platform::Ref<ResourceDescription>& aDescription) const;
    int Find(std::string_view aId) const;

private:
    // A description that is missing is no resource: logged, and the call does nothing.
    bool Usable(const Platform::Ref<ResourceDescription>& aDescription, const char* aOperation) const;
};

} // namespace Zumbrat
