/*
 * Reads and changes balances held in the loader's cached box, which is fetched on first use.
 * Balance maps a kind to its field in that box, or to null, and the other methods work through
 * that pointer. A single worth to add or remove is passed on as a list of one, so the event is
 * raised in one place for each direction, after the whole list is applied.
 */
#include "Scripts/Modules/CurrencyModule.h"

#include "Scripts/Data/SaveBox.h"
#include "Scripts/Data/SaveBoxLoader.h"

#include <algorithm>

namespace Zumbrat {

SaveBox& CurrencyModule::Box() {
    if (!_isInitialized) {
        // The address is kept for later calls, so the box must stay where it is.
        _saveBox = &SaveBoxLoader::Load();
        _isInitialized = true;
    }
    return *_saveBox;
}

int* CurrencyModule::Balance(CurrencyKind aKind) {
    switch (aKind) {
    case CurrencyKind::Coin: return &Box().coins;
    case CurrencyKind::Gear: return &Box().gears;
    default: return nullptr;
    }
}

int CurrencyModule::GetCurrent(CurrencyKind aKind) {
    const int* balance = Balance(aKind);
    return balance ? *balance : 0;
}

bool CurrencyModule::AddOne(const Worth& aWorth) {
    if (aWorth.value <= 0) return false;
    if (int* balance = Balance(aWorth.kind)) *balance += aWorth.value;
    return true;
}

bool CurrencyModule::RemoveOne(const Worth& aWorth) {
    if (aWorth.value <= 0) return false;
    // With 5 coins, removing 8 leaves 0 and still counts as a change; call Check first when the
    // full amount must be covered.
    if (int* balance = Balance(aWorth.kind)) *balance = std::max(0, *balance - aWorth.value);
    return true;
}

void CurrencyModule::Add(std::span<const Worth> aWorths) {
    bool changed = false;
    // The |= operator does not short-circuit, so worths after the first counted one are still
    // applied.
    for (const Worth& worth : aWorths) changed |= AddOne(worth);
    if (changed) EventCurrencyChanged.Invoke();
}

void CurrencyModule::Add(const Worth& aWorth) { Add(std::span<const Worth>(&aWorth, 1)); }

void CurrencyModule::Remove(std::span<const Worth> aWorths) {
    bool changed = false;
    for (const Worth& worth : aWorths) changed |= RemoveOne(worth);
    if (changed) EventCurrencyChanged.Invoke();
}

void CurrencyModule::Remove(const Worth& aWorth) { Remove(std::span<const Worth>(&aWorth, 1)); }

bool CurrencyModule::Check(const Worth& aWorth) {
    const int* balance = Balance(aWorth.kind);
    return balance && *balance >= aWorth.value;
}

bool CurrencyModule::Check(std::span<const Worth> aWorths) {
    return std::all_of(aWorths.begin(), aWorths.end(), [this](const Worth& aWorth) { return Check(aWorth); });
}

} // namespace Zumbrat
