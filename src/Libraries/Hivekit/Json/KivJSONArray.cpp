/*
 * Keeps shared nodes in a vector and writes them as one-line text, indented text or tagged bytes,
 * in each case by asking every element to write itself. Add and Set turn null pointers away, so
 * the loops here call through the elements without a check. A lookup that finds nothing returns a
 * KivJSONFactory that holds this array as its parent; the first write through it comes back here
 * as an Add. Removal hands the node back to the caller, or null when nothing matched.
 */
#include "Libraries/Hivekit/Json/KivJSONArray.h"

#include "Libraries/Hivekit/Json/KivJSONBinaryTag.h"
#include "Libraries/Hivekit/Json/KivJSONByteWriter.h"
#include "Libraries/Hivekit/Json/KivJSONFactory.h"

#include <algorithm>

namespace Hivekit::Json {

std::string KivJSONArray::ToString() const {
    std::string text = "[ ";
    for (std::size_t i = 0; i < _list.size(); ++i) {
        if (i > 0) text += ", ";
        text += _list[i]->ToString();
    }
    return text + " ]";
}

void KivJSONArray::Add(const std::string& aKey, const KivJSONNode& aItem) {
    (void)aKey;
    if (aItem) _list.push_back(aItem);
}

KivJSONNode KivJSONArray::Remove(const std::string& aKey) {
    // The array stores no keys of its own, so this compares the key that each node carries. Only
    // the first match is removed.
    const auto found = std::find_if(_list.begin(), _list.end(), [&](const KivJSONNode& n) { return n->Key() == aKey; });
    if (found == _list.end()) return nullptr;
    // Take a reference before erase, which destroys the list's own pointer and makes the iterator
    // invalid.
    KivJSONNode item = *found;
    _list.erase(found);
    return item;
}

KivJSONNode KivJSONArray::Remove(int aIndex) {
    if (aIndex < 0 || aIndex >= NumChildren()) return nullptr;
    KivJSONNode item = _list[static_cast<std::size_t>(aIndex)];
    _list.erase(_list.begin() + aIndex);
    return item;
}

KivJSONNode KivJSONArray::Remove(const KivJSONNode& aItem) {
    // Compares pointers, so another node with the same content does not match.
    const auto found = std::find(_list.begin(), _list.end(), aItem);
    if (found == _list.end()) return nullptr;
    _list.erase(found);
    return aItem;
}

KivJSONNode KivJSONArray::Get(const std::string& aKey) {
    return std::make_shared<KivJSONFactory>(shared_from_this(), aKey);
}

void KivJSONArray::Set(const std::string& aKey, const KivJSONNode& aItem) { Add(aKey, aItem); }

KivJSONNode KivJSONArray::Get(int aIndex) {
    if (aIndex >= 0 && aIndex < NumChildren()) return _list[static_cast<std::size_t>(aIndex)];
    // No pending key is passed, so a write through this placeholder appends to the list.
    return std::make_shared<KivJSONFactory>(shared_from_this(), std::nullopt);
}

void KivJSONArray::Set(int aIndex, const KivJSONNode& aItem) {
    if (!aItem) return;
    // An index outside the list appends instead of leaving a gap: with 2 elements, Set(7, x) puts
    // x at index 2.
    if (aIndex >= 0 && aIndex < NumChildren()) _list[static_cast<std::size_t>(aIndex)] = aItem;
    else _list.push_back(aItem);
}

std::string KivJSONArray::Export(const std::string& aPrefix) const {
    // Each level adds three spaces and passes the longer prefix down, while the closing bracket
    // uses the prefix it was given.
    const std::string inner = aPrefix + "   ";
    std::string text = "[";
    for (std::size_t i = 0; i < _list.size(); ++i) {
        if (i > 0) text += ", ";
        text += "\n" + inner + _list[i]->Export(inner);
    }
    return text + "\n" + aPrefix + "]";
}

void KivJSONArray::Serialize(KivJSONByteWriter& aWriter) const {
    aWriter.WriteByte(static_cast<std::uint8_t>(KivJSONBinaryTag::Array));
    // The count must come before the elements, because Deserialize reads it to know how many nodes
    // follow.
    aWriter.WriteInt32(NumChildren());
    for (const KivJSONNode& item : _list) item->Serialize(aWriter);
}

} // namespace Hivekit::Json
