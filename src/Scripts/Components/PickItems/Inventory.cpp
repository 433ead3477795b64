/*
 * Keeps a flat list of resource quantities and tells listeners about changes. Add, Set and Remove
 * share one course: reject a null description, look the entry up by ID, write the quantity, then
 * invoke the events, so a handler that queries the inventory already sees the new value. Lookups
 * are linear searches, and the index they return is valid only while the list keeps its order.
 */
#include "Scripts/Components/PickItems/Inventory.h"

#include "Libraries/Hivekit/Utils/A.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Zumbrat {
namespace {
// Two's-complement wrap of a + b, as the original's unchecked int arithmetic.
int WrapAdd(int aLeft, int aRight) {
    // Signed overflow is undefined in C++, while unsigned arithmetic wraps: 2147483647 + 1 comes
    // out as -2147483648.
    return static_cast<int>(static_cast<std::uint32_t>(aLeft) + static_cast<std::uint32_t>(aRight));
}
int WrapSubtract(int aLeft, int aRight) {
    return static_cast<int>(static_cast<std::uint32_t>(aLeft) - static_cast<std::uint32_t>(aRight));
}
} // namespace

bool Inventory::Usable(const Platform::Ref<ResourceDescription>& aDescription, const char* aOperation) const {
    if (aDescription) return true;
    A::Warning(std::string(aOperation) + " without a resource description on `" + name() + "`; skipped", "[Inventory]");
    return false;
}

int Inventory::Find(std::string_view aId) const {
    // Entries without a description are skipped, and the first match wins, so a later entry with
    // the same ID is not reached.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].description && items[i].description->ID() == aId) return static_cast<int>(i);
    return -1;
}

int Inventory::Find(const Platform::Ref<ResourceDescription>& aDescription) const {
    return aDescription ? Find(aDescription->ID()) : -1;
}

int Inventory::GetQuantity(std::string_view aId) const {
    const int index = Find(aId);
    // A result of 0 can mean either that the resource has no entry or that its entry stands at 0;
    // Find tells the two apart.
    return index < 0 ? 0 : items[static_cast<std::size_t>(index)].quantity;
}

int Inventory::GetQuantity(const Platform::Ref<ResourceDescription>& aDescription) const {
    return aDescription ? GetQuantity(aDescription->ID()) : 0;
}

void Inventory::Add(const Platform::Ref<ResourceDescription>& aDescription, int aQuantity) {
    if (!Usable(aDescription, "Add")) return;
    const int index = Find(aDescription);
    if (index >= 0) {
        int& held = items[static_cast<std::size_t>(index)].quantity;
        held = WrapAdd(held, aQuantity);
    } else {
        // A new entry takes the quantity as given, so adding -3 of a resource not held stores -3.
        items.push_back({aDescription, aQuantity});
    }
    EventAdd.Invoke(*this, aDescription, aQuantity);
    EventChanged.Invoke(*this, aDescription, aQuantity);
}

void Inventory::Set(const Platform::Ref<ResourceDescription>& aDescription, int aQuantity) {
    if (!Usable(aDescription, "Set")) return;
    const int quantity = std::max(aQuantity, 0);
    const int index = Find(aDescription);
    if (index >= 0)
        items[static_cast<std::size_t>(index)].quantity = quantity;
    else
        items.push_back({aDescription, quantity});
    // Set reports through EventAdd even when it lowers the entry, and passes the new total, not
    // the difference: going from 10 to 4 reports 4.
    EventAdd.Invoke(*this, aDescription, quantity);
    EventChanged.Invoke(*this, aDescription, quantity);
}

void Inventory::Remove(const Platform::Ref<ResourceDescription>& aDescription, int aQuantity) {
    if (!Usable(aDescription, "Remove")) return;
    const int index = Find(aDescription);
    // A resource not held raises no event.
    if (index < 0) return;
    int& held = items[static_cast<std::size_t>(index)].quantity;
    // A negative request removes nothing: taken as it stands, min(held, q) would add to the entry.
    const int removed = std::min(held, std::max(aQuantity, 0));
    // With 5 held and 8 requested, 5 are removed and both events carry 5. The entry stays in the
    // list at 0, which keeps its place in the order.
    held = WrapSubtract(held, removed);
    EventRemove.Invoke(*this, aDescription, removed);
    EventChanged.Invoke(*this, aDescription, removed);
}

} // namespace Zumbrat
