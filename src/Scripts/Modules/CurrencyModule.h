#pragma once
// The coin and gear balances, kept in the cached settings box (SaveBoxLoader::Load). The module
// changes only the cached box and never writes it to the preferences store. A worth counts when
// its value is positive; EventCurrencyChanged is raised once per call that had such a worth
// (a positive Bolt worth counts too, although bolts have no balance).
#include "Platform/Events/Event.h"
#include "Platform/Scene/Behaviour.h"
#include "Scripts/Modules/Worth.h"

#include <span>

namespace Zumbrat {

struct SaveBox;

class CurrencyModule : public Platform::Behaviour {
public:
    Platform::Event<> EventCurrencyChanged;

    // Coins for Coin, gears for Gear, 0 otherwise.
    int GetCurrent(CurrencyKind aKind);
    void Add(std::span<const Worth> aWorths);
    void Add(const Worth& aWorth);
    void Add(CurrencyKind aKind, int aValue) { Add(Worth{aKind, aValue}); }
    // As Add, with the balance floored at 0.
    void Remove(std::span<const Worth> aWorths);
    void Remove(const Worth& aWorth);
    void Remove(CurrencyKind aKind, int aValue) { Remove(Worth{aKind, aValue}); }
    // Every worth is a Coin or Gear worth covered by its balance; an empty list passes.
    bool Check(std::span<const Worth> aWorths);
    bool Check(const Worth& aWorth);

private:
    SaveBox& Box();
    // The balance of aKind, none for a kind without one.
    int* Balance(CurrencyKind aKind);
    bool AddOne(const Worth& aWorth);
    bool RemoveOne(const Worth& aWorth);

    SaveBox* _saveBox = nullptr; // the cached box, which the loader owns
    bool _isInitialized = false;
};

} // namespace Zumbrat
