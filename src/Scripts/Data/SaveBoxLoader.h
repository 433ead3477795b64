#pragma once
// Keeps the one settings box of the run. The first Load() reads it from the preferences store;
// every later read and write goes through that same cached box.
#include "Scripts/Data/SaveBox.h"

namespace Zumbrat {

class SaveBoxLoader {
public:
    // The cached box; on first use a default box is cached and filled from the store (a missing
    // entry keeps the field's default).
    static SaveBox& Load();
    // Writes every field of aBox into the store, then flushes the store.
    static void Write(const SaveBox& aBox);
    // Caches a default box without reading the store, unless a box is cached already.
    static void Clear();
    // Writes the cached box (loading it first when none is cached) and flushes.
    static void WriteCached();

    static void Reset(); // forgets the cached box
};

} // namespace Zumbrat
