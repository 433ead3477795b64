#pragma once
// The placeholder a missing key or index gives. It compares equal to null. The first write (or
// typed read) through it adds a real node to its parent, under the pending key when it has one;
// it then forgets the parent, so later writes through it are ignored. Placeholders of
// placeholders chain, so writing through two missing keys builds the nested object.
#include "Libraries/Hivekit/Json/KivJSONItem.h"

namespace Hivekit::Json {

class KivJSONFactory final : public KivJSONItem {
public:
    KivJSONFactory(KivJSONNode aParent, std::optional<std::string> aPendingKey)
        : _parentItem(std::move(aParent)), _pendingKey(std::move(aPendingKey)) {}

    bool Equals(const KivJSONNode& aItem) const override { return !aItem || aItem.get() == this; }
    std::string ToString() const override { return "KivJSONFactory"; }
    void Add(const KivJSONNode& aItem) override;
    void Add(const std::string& aKey, const KivJSONNode& aItem) override;
    using KivJSONItem::Add;
    KivJSONNode Get(const std::string& aKey) override;
    void Set(const std::string& aKey, const KivJSONNode& aItem) override;
    KivJSONNode Get(int aIndex) override;
    void Set(int aIndex, const KivJSONNode& aItem) override;
    std::string Export(const std::string& aPrefix) const override { (void)aPrefix; return ""; }
    std::string Value() override;
    void SetValue(std::string aValue) override;
    int AsInt() override;
    void SetAsInt(int aValue) override;
    float AsFloat() override;
    void SetAsFloat(float aValue) override;
    double AsDouble() override;
    void SetAsDouble(double aValue) override;
    bool AsBool() override;
    void SetAsBool(bool aValue) override;
    std::shared_ptr<KivJSONObject> AsObject() override;
    std::shared_ptr<KivJSONArray> AsArray() override;
    bool IsPlaceholder() const override { return true; }

private:
    void Materialise(const KivJSONNode& aItem);

    KivJSONNode _parentItem;               // null once materialised
    std::optional<std::string> _pendingKey; // none when standing for an index
};

} // namespace Hivekit::Json
