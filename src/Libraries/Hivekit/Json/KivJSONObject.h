#pragma once
// A map from key text to node, iterated in insertion order (also after removals). Keys compare
// exactly; an empty key is replaced by a new GUID text; adding an existing key replaces it.
#include "Libraries/Hivekit/Json/KivJSONItem.h"

#include <unordered_map>
#include <utility>

namespace Hivekit::Json {

class KivJSONObject final : public KivJSONItem {
public:
    using Entry = std::pair<std::string, KivJSONNode>;

    std::string ToString() const override;
    using KivJSONItem::Add;
    void Add(const std::string& aKey, const KivJSONNode& aItem) override;
    KivJSONNode Remove(const std::string& aKey) override;
    using KivJSONItem::Remove;
    KivJSONNode Get(const std::string& aKey) override;
    void Set(const std::string& aKey, const KivJSONNode& aItem) override;
    KivJSONNode Get(int aIndex) override;
    void Set(int aIndex, const KivJSONNode& aItem) override;
    std::vector<KivJSONNode> Children() const override;
    std::string Export(const std::string& aPrefix) const override;
    bool HasChildren() const override { return !_entries.empty(); }
    int NumChildren() const override { return static_cast<int>(_entries.size()); }
    void Serialize(KivJSONByteWriter& aWriter) const override;

    bool ContainsKey(const std::string& aKey) const { return _index.contains(aKey); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;                     // insertion order
    std::unordered_map<std::string, std::size_t> _index; // key -> position in _entries
};

} // namespace Hivekit::Json
