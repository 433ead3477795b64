/*
 * Keeps preferences in an ordered map from key to a variant, whose active alternative doubles as
 * the entry's kind. Reads look for the asked kind, number reads then try to parse text, and
 * whatever is left gives the caller's default. Writes and saves also bump counters, which deleting
 * entries does not reset.
 */
#include "Platform/Prefs/MemoryPrefsStore.h"

#include "Platform/Prefs/PrefsTextNumber.h"

namespace Platform {

// With "12" stored as text this gives 12; with the float 12.0 stored it gives the default, since
// numbers are not converted between kinds.
int MemoryPrefsStore::GetInt(std::string_view aKey, int aDefault) const {
    const auto it = _entries.find(aKey);
    if (it == _entries.end()) return aDefault;
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    if (const std::string* text = std::get_if<std::string>(&it->second))
        return PrefsTextNumber::ToInt(*text).value_or(aDefault);
    return aDefault;
}

float MemoryPrefsStore::GetFloat(std::string_view aKey, float aDefault) const {
    const auto it = _entries.find(aKey);
    if (it == _entries.end()) return aDefault;
    if (const float* value = std::get_if<float>(&it->second)) return *value;
    if (const std::string* text = std::get_if<std::string>(&it->second))
        return PrefsTextNumber::ToFloat(*text).value_or(aDefault);
    return aDefault;
}

std::string MemoryPrefsStore::GetString(std::string_view aKey, std::string_view aDefault) const {
    const auto it = _entries.find(aKey);
    if (it == _entries.end()) return std::string(aDefault);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(aDefault);
}

void MemoryPrefsStore::SetInt(std::string_view aKey, int aValue) {
    ++_writeCount;
    // Assigning a whole new variant lets a key change kind: after SetString then SetInt, the text
    // is gone.
    _entries.insert_or_assign(std::string(aKey), Value(aValue));
}

void MemoryPrefsStore::SetFloat(std::string_view aKey, float aValue) {
    ++_writeCount;
    _entries.insert_or_assign(std::string(aKey), Value(aValue));
}

void MemoryPrefsStore::SetString(std::string_view aKey, std::string_view aValue) {
    ++_writeCount;
    _entries.insert_or_assign(std::string(aKey), Value(std::string(aValue)));
}

bool MemoryPrefsStore::HasKey(std::string_view aKey) const { return _entries.find(aKey) != _entries.end(); }

void MemoryPrefsStore::DeleteKey(std::string_view aKey) {
    const auto it = _entries.find(aKey);
    // Erased through the iterator, so a lookup by view needs no temporary string. A missing key is
    // ignored.
    if (it != _entries.end()) _entries.erase(it);
}

void MemoryPrefsStore::DeleteAll() { _entries.clear(); }

void MemoryPrefsStore::Save() { ++_saveCount; }

// The map's order makes the result sorted by key.
std::vector<std::string> MemoryPrefsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const auto& [key, value] : _entries) keys.push_back(key);
    return keys;
}

} // namespace Platform
