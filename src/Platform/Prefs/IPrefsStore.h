#pragma once
// The key-value preferences store behind PlayerPrefs: integer, float and text entries, each key
// holding one entry of one kind. Reading a key under another kind than the one stored gives the
// default, so a caller never sees an integer reinterpreted as text or the other way round; the
// one exception is a number read of a text entry that reads cleanly as that number ("1" read as
// an integer is 1, see PrefsTextNumber), because a setting stored as text by another writer
// must not read as unset. Main thread only.
#include <string>
#include <string_view>

namespace Platform {

enum class PrefsKind { Int = 0, Float = 1, Text = 2 };

class IPrefsStore {
public:
    virtual ~IPrefsStore() = default;

    virtual int GetInt(std::string_view aKey, int aDefault) const = 0;
    virtual float GetFloat(std::string_view aKey, float aDefault) const = 0;
    virtual std::string GetString(std::string_view aKey, std::string_view aDefault) const = 0;

    // A set replaces whatever the key held before, whatever its kind.
    virtual void SetInt(std::string_view aKey, int aValue) = 0;
    virtual void SetFloat(std::string_view aKey, float aValue) = 0;
    virtual void SetString(std::string_view aKey, std::string_view aValue) = 0;

    virtual bool HasKey(std::string_view aKey) const = 0;
    virtual void DeleteKey(std::string_view aKey) = 0;
    virtual void DeleteAll() = 0;

    // Makes everything written so far durable (see each store for what a write guarantees
    // before this is called).
    virtual void Save() = 0;
};

} // namespace Platform
