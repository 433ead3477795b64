/*
 * Stores an object's children in a vector that fixes their order, beside a hash map from key to
 * vector position. Add and Remove must change both together, since look-ups trust the stored
 * positions. A look-up that misses leaves the object unchanged and returns a new placeholder tied
 * to it. The text and byte writers walk the vector and recurse into each child.
 */
#include "Libraries/Hivekit/Json/KivJSONObject.h"

#include "Libraries/Hivekit/Json/KivJSONBinaryTag.h"
#include "Libraries/Hivekit/Json/KivJSONByteWriter.h"
#include "Libraries/Hivekit/Json/KivJSONFactory.h"
#include "Libraries/Hivekit/Json/KivJSONGuid.h"

namespace Hivekit::Json {

std::string KivJSONObject::ToString() const {
    std::string text = "{ ";
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (i > 0) text += ", ";
        text += "\"" + Escape(_entries[i].first) + "\": " + _entries[i].second->ToString();
    }
    return text + " }";
}

void KivJSONObject::Add(const std::string& aKey, const KivJSONNode& aItem) {
    if (!aItem) return;
    // An empty key gets fresh text, so adding under "" appends instead of replacing an earlier
    // entry.
    const std::string key = aKey.empty() ? KivJSONGuid::NewText() : aKey;
    aItem->SetKey(key);
    const auto found = _index.find(key);
    if (found != _index.end()) {
        // The replacement takes over the old node's place in the order, so the index needs no
        // change.
        _entries[found->second].second = aItem;
        return;
    }
    // The size is read before the append, when it equals the new entry's position.
    _index.emplace(key, _entries.size());
    _entries.emplace_back(key, aItem);
}

KivJSONNode KivJSONObject::Remove(const std::string& aKey) {
    const auto found = _index.find(aKey);
    if (found == _index.end()) return nullptr;
    const std::size_t position = found->second;
    KivJSONNode item = _entries[position].second;
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
    _index.erase(found);
    // Entries behind the gap moved down by one: removing position 1 of a, b, c takes c from 2 to
    // 1. This visits the whole index, so removal costs linear time.
    for (auto& [key, index] : _index)
        if (index > position) --index;
    return item;
}

KivJSONNode KivJSONObject::Get(const std::string& aKey) {
    const auto found = _index.find(aKey);
    if (found != _index.end()) return _entries[found->second].second;
    // shared_from_this requires this object to be owned by a shared_ptr already.
    return std::make_shared<KivJSONFactory>(shared_from_this(), aKey);
}

void KivJSONObject::Set(const std::string& aKey, const KivJSONNode& aItem) { Add(aKey, aItem); }

KivJSONNode KivJSONObject::Get(int aIndex) {
    if (aIndex >= 0 && aIndex < NumChildren()) return _entries[static_cast<std::size_t>(aIndex)].second;
    return std::make_shared<KivJSONFactory>(shared_from_this(), std::nullopt);
}

void KivJSONObject::Set(int aIndex, const KivJSONNode& aItem) {
    // Setting by position only replaces; an index equal to the count does not append.
    if (!aItem || aIndex < 0 || aIndex >= NumChildren()) return;
    Entry& entry = _entries[static_cast<std::size_t>(aIndex)];
    // The node takes the slot's existing key, which keeps the index valid.
    aItem->SetKey(entry.first);
    entry.second = aItem;
}

std::vector<KivJSONNode> KivJSONObject::Children() const {
    std::vector<KivJSONNode> values;
    values.reserve(_entries.size());
    for (const Entry& entry : _entries) values.push_back(entry.second);
    return values;
}

std::string KivJSONObject::Export(const std::string& aPrefix) const {
    // Children sit three spaces deeper than this node's line, and the closing brace returns to
    // aPrefix.
    const std::string inner = aPrefix + "   ";
    std::string text = "{";
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (i > 0) text += ", ";
        text += "\n" + inner + "\"" + Escape(_entries[i].first) + "\": " + _entries[i].second->Export(inner);
    }
    return text + "\n" + aPrefix + "}";
}

void KivJSONObject::Serialize(KivJSONByteWriter& aWriter) const {
    aWriter.WriteByte(static_cast<std::uint8_t>(KivJSONBinaryTag::Object));
    // The count precedes the key and node pairs, so it must match the number the loop writes.
    aWriter.WriteInt32(NumChildren());
    for (const Entry& entry : _entries) {
        aWriter.WriteString(entry.first);
        entry.second->Serialize(aWriter);
    }
}

} // namespace Hivekit::Json
