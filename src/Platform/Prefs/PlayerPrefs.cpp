/*
 * Forwards each preference call to one installed store, which lives in the current context and is
 * created on demand as a memory store. Open swaps in the SQLite store and falls back to memory
 * when the folder or the database cannot be used. Installing a store destroys the one before it,
 * so a reference obtained from Store() must not be kept across Open, SetStore or Reset.
 */
#include "Platform/Prefs/PlayerPrefs.h"

#include "Platform/Core/Context.h"
#include "Platform/Log/Debug.h"
#include "Platform/Prefs/MemoryPrefsStore.h"
#include "Platform/Prefs/SqlitePrefsStore.h"

#include <system_error>
#include <utility>

namespace Platform {

namespace {
struct PrefsState {
    std::unique_ptr<IPrefsStore> store;
};

// Returns the owning pointer by reference so that SetStore can replace it. The null check runs on
// each access, which is why Store() can dereference the result directly.
std::unique_ptr<IPrefsStore>& Installed() {
    auto& store = Context::Current().Get<PrefsState>().store;
    if (!store) store = std::make_unique<MemoryPrefsStore>();
    return store;
}
} // namespace

IPrefsStore& PlayerPrefs::Store() { return *Installed(); }

int PlayerPrefs::GetInt(std::string_view aKey, int aDefault) { return Store().GetInt(aKey, aDefault); }
float PlayerPrefs::GetFloat(std::string_view aKey, float aDefault) { return Store().GetFloat(aKey, aDefault); }
std::string PlayerPrefs::GetString(std::string_view aKey, std::string_view aDefault) {
    return Store().GetString(aKey, aDefault);
}
void PlayerPrefs::SetInt(std::string_view aKey, int aValue) { Store().SetInt(aKey, aValue); }
void PlayerPrefs::SetFloat(std::string_view aKey, float aValue) { Store().SetFloat(aKey, aValue); }
void PlayerPrefs::SetString(std::string_view aKey, std::string_view aValue) { Store().SetString(aKey, aValue); }
bool PlayerPrefs::HasKey(std::string_view aKey) { return Store().HasKey(aKey); }
void PlayerPrefs::DeleteKey(std::string_view aKey) { Store().DeleteKey(aKey); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
void PlayerPrefs::Save() { Store().Save(); }

bool PlayerPrefs::Open(const std::filesystem::path& aDataDir) {
    std::error_code error;
    // An existing folder is no error here. The error_code overload reports failure without
    // throwing, so the fallback below can run.
    std::filesystem::create_directories(aDataDir, error);
    if (error) {
        Debug::LogError("[PlayerPrefs] Cannot create the data folder \"" + aDataDir.string() + "\" (" +
                        error.message() + "); preferences are kept in memory for this run.");
        SetStore(std::make_unique<MemoryPrefsStore>());
        return false;
    }
    // Close any previous file store before opening, so one file never has two connections here.
    SetStore(nullptr);
    Result<std::unique_ptr<SqlitePrefsStore>> store = SqlitePrefsStore::Open(aDataDir / kFileName);
    if (!store) {
        Debug::LogError(store.error());
        Debug::LogError("[PlayerPrefs] Preferences are kept in memory for this run.");
        SetStore(std::make_unique<MemoryPrefsStore>());
        return false;
    }
    // Entries written to the earlier store are not carried over; from here on reads see what the
    // file holds.
    SetStore(std::move(store).value());
    return true;
}

void PlayerPrefs::SetStore(std::unique_ptr<IPrefsStore> aStore) {
    auto& installed = Installed();
    installed = std::move(aStore); // a null store is replaced by a memory store on next use
}

// Installs a new store instead of calling DeleteAll, so entries in a database file survive.
void PlayerPrefs::Reset() { SetStore(std::make_unique<MemoryPrefsStore>()); }

} // namespace Platform
