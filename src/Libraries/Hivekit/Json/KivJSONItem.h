#pragma once
// Base of the JSON tree's nodes. Every value is held as text: a leaf keeps it in Value() and
// the typed views (AsInt, AsFloat ...) read and write that text. Indexing a missing key or index
// never fails: it returns a placeholder (KivJSONFactory) that becomes a real container or leaf
// inside its parent when something is written (or read) through it. Nodes are shared: a parent
// owns its children, a placeholder owns a reference to the parent it would fill.
#include "Platform/Math/Vector.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Hivekit::Json {

class KivJSONItem;
class KivJSONObject;
class KivJSONArray;
class KivJSONByteReader;
class KivJSONByteWriter;
using KivJSONNode = std::shared_ptr<KivJSONItem>;

class KivJSONItem : public std::enable_shared_from_this<KivJSONItem> {
public:
    virtual ~KivJSONItem() = default;

    // Same node; a placeholder also equals null (see Equal).
    virtual bool Equals(const KivJSONNode& aItem) const { return aItem.get() == this; }
    // Compact text form (nodes override it); "KivJSONItem" for the bare base.
    virtual std::string ToString() const { return "KivJSONItem"; }

    virtual void Add(const KivJSONNode& aItem) { Add("", aItem); }
    virtual void Add(const std::string& aKey, const KivJSONNode& aItem);
    // Wraps the text in a new leaf and adds that.
    void Add(const std::string& aKey, std::string_view aValue);

    virtual KivJSONNode Remove(const std::string& aKey);
    virtual KivJSONNode Remove(int aIndex);
    virtual KivJSONNode Remove(const KivJSONNode& aItem);

    // The indexers: get never returns a failure (a placeholder stands in for what is missing).
    virtual KivJSONNode Get(const std::string& aKey);
    virtual void Set(const std::string& aKey, const KivJSONNode& aItem);
    virtual KivJSONNode Get(int aIndex);
    virtual void Set(int aIndex, const KivJSONNode& aItem);
    KivJSONNode operator[](const std::string& aKey) { return Get(aKey); }
    KivJSONNode operator[](const char* aKey) { return Get(std::string(aKey)); }
    KivJSONNode operator[](int aIndex) { return Get(aIndex); }

    virtual std::vector<KivJSONNode> Children() const { return {}; }

    // A dotted path: parts that read as decimal integers index by position, others by key.
    bool QueryCheck(std::string_view aQuery);
    KivJSONNode Query(std::string_view aQuery);

    // Indented text form; aPrefix is the indent of the line the node starts on.
    virtual std::string Export(const std::string& aPrefix) const;

    const std::string& Key() const { return _key; }
    void SetKey(std::string aValue) { _key = std::move(aValue); }
    virtual std::string Value();
    virtual void SetValue(std::string aValue);

    virtual bool HasChildren() const { return false; }
    virtual int NumChildren() const { return 0; }

    // Typed views on Value() (the getters of a placeholder materialise it, hence not const).
    virtual int AsInt();
    virtual void SetAsInt(int aValue);
    virtual float AsFloat();
    virtual void SetAsFloat(float aValue);
    virtual double AsDouble();
    virtual void SetAsDouble(double aValue);
    virtual bool AsBool();
    virtual void SetAsBool(bool aValue);
    Platform::Vector2 AsVector2();
    void SetAsVector2(const Platform::Vector2& aValue);
    Platform::Vector3 AsVector3();
    void SetAsVector3(const Platform::Vector3& aValue);
    Platform::Quaternion AsQuaternion();
    void SetAsQuaternion(const Platform::Quaternion& aValue);
    Platform::Color AsColor();
    void SetAsColor(const Platform::Color& aValue);

    virtual std::shared_ptr<KivJSONObject> AsObject();
    virtual std::shared_ptr<KivJSONArray> AsArray();

    virtual bool IsPlaceholder() const { return false; }

    // Byte form of this node.
    virtual void Serialize(KivJSONByteWriter& aWriter) const;
    // Reads one node of the byte form; throws std::runtime_error on unknown tags, early end of
    // data, counts or lengths larger than the data left, and nesting deeper than the cap.
    static KivJSONNode Deserialize(KivJSONByteReader& aReader);
    static KivJSONNode LoadFromStream(std::span<const std::byte> aStream);
    std::vector<std::byte> SaveToStream() const;
    static KivJSONNode LoadFromBase64(std::string_view aBase64);
    std::string SaveToBase64() const;
    // The byte form or the indented text in a file; the writers create a missing folder.
    void SaveToFileAsStream(const std::string& aFileName) const;
    static KivJSONNode LoadFromFileAsStream(const std::string& aFileName);
    void SaveToFileAsText(const std::string& aFileName) const;
    // Joins the file's lines without separators and parses them.
    static KivJSONNode LoadFromFileAsText(const std::string& aFileName);

    // Same node, or aItemA a placeholder and aItemB null (so a placeholder compares equal to null).
    static bool Equal(const KivJSONNode& aItemA, const KivJSONNode& aItemB);
    // Null or a placeholder: nothing real is there.
    static bool IsNullLike(const KivJSONNode& aItem) { return !aItem || aItem->IsPlaceholder(); }

    // Escaping of both text writers: backslash, quotation mark and every control character.
    static std::string Escape(std::string_view aText);

protected:
    std::string _key;
    std::string _value;
};

} // namespace Hivekit::Json
