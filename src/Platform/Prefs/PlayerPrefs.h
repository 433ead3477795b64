#pragma once
// Static preferences facade used by game and framework code. It forwards to the installed
// store: a memory store until Open() installs the SQLite store of the data folder, or a test
// installs its own with SetStore(). Main thread only.
#include "Platform/Prefs/IPrefsStore.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

class PlayerPrefs {
public:
    // File name of the store inside the data folder.
    static constexpr const char* kFileName = "prefs.sqlite";

    static int GetInt(std::string_view aKey, int aDefault = 0);
    static float GetFloat(std::string_view aKey, float aDefault = 0.0f);
    static std::string GetString(std::string_view aKey, std::string_view aDefault = {});
    static void SetInt(std::string_view aKey, int aValue);
    static void SetFloat(std::string_view aKey, float aValue);
    static void SetString(std::string_view aKey, std::string_view aValue);
    static bool HasKey(std::string_view aKey);
    static void DeleteKey(std::string_view aKey);
    static void DeleteAll();
    // Flushes the store (see SqlitePrefsStore for what each write already guarantees).
    static void Save();

    // Installs the SQLite store at aDataDir/prefs.sqlite, creating the folder when missing.
    // When no database can be used there, an error is logged and a memory store is installed
    // instead, so start-up always goes on. Returns whether the file store is in use.
    static bool Open(const std::filesystem::path& aDataDir);
    static void SetStore(std::unique_ptr<IPrefsStore> aStore);
    static IPrefsStore& Store();

    // Back to a fresh memory store (closes an open file store).
    static void Reset();
};

} // namespace Platform
