/*
 * Declares the list node of the JSON tree, which replaces the lookups, edits and writers that do
 * nothing useful in KivJSONItem with ones that work on a vector of shared nodes.
 */
#pragma once
// An ordered list of nodes. Keys are ignored on add; a missing index gives a placeholder.
#include "Libraries/Hivekit/Json/KivJSONItem.h"

namespace Hivekit::Json {

class KivJSONArray final : public KivJSONItem {
public:
    std::string ToString() const override;
    using KivJSONItem::Add;
    void Add(const std::string& aKey, const KivJSONNode& aItem) override;
    KivJSONNode Remove(const std::string& aKey) override;
    KivJSONNode Remove(int aIndex) override;
    KivJSONNode Remove(const KivJSONNode& aItem) override;
    // Gives a placeholder for every key, even when an element carries that key; only Remove
    // searches by key.
    KivJSONNode Get(const std::string& aKey) override;
    void Set(const std::string& aKey, const KivJSONNode& aItem) override;
    KivJSONNode Get(int aIndex) override;
    void Set(int aIndex, const KivJSONNode& aItem) override;
    // Returns a copy of the list, so the caller may add or remove while walking it; the nodes
    // themselves are still shared.
    std::vector<KivJSONNode> Children() const override { return _list; }
    std::string Export(const std::string& aPrefix) const override;
    bool HasChildren() const override { return !_list.empty(); }
    int NumChildren() const override { return static_cast<int>(_list.size()); }
    void Serialize(KivJSONByteWriter& aWriter) const override;

    // Iterates the live list, so an Add or Remove during the loop can invalidate the iterators.
    auto begin() const { return _list.begin(); }
    auto end() const { return _list.end(); }

private:
    std::vector<KivJSONNode> _list;
};

} // namespace Hivekit::Json
