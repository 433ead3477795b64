#pragma once
// Preferences store held in memory only: the store of tests and the fallback when no data
// folder is usable. It also counts flushes, so tests can check when the game asks for one.
#include "Platform/Prefs/IPrefsStore.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace Platform {

class MemoryPrefsStore final : public IPrefsStore {
public:
    int GetInt(std::string_view aKey, int aDefault) const override;
    float GetFloat(std::string_view aKey, float aDefault) const override;
    std::string GetString(std::string_view aKey, std::string_view aDefault) const override;

    void SetInt(std::string_view aKey, int aValue) override;
    void SetFloat(std::string_view aKey, float aValue) override;
    void SetString(std::string_view aKey, std::string_view aValue) override;

    bool HasKey(std::string_view aKey) const override;
    void DeleteKey(std::string_view aKey) override;
    void DeleteAll() override;
    void Save() override;

    // --- Inspection for tests. ---
    std::size_t Count() const { return _entries.size(); }
    std::vector<std::string> Keys() const;   // sorted
    int SaveCount() const { return _saveCount; }
    // Number of Set* calls since construction.
    int WriteCount() const { return _writeCount; }

private:
    using Value = std::variant<int, float, std::string>;
    std::map<std::string, Value, std::less<>> _entries;
    int _saveCount = 0;
    int _writeCount = 0;
};

} // namespace Platform
