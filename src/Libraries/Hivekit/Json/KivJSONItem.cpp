/*
 * Supplies the behaviour that nodes share: typed access over one text value, lookup by dotted
 * path, escaping, and saving and loading. Typed accessors go through the virtual Value and
 * SetValue, which lets a placeholder step in. A binary save runs from Serialize into a
 * KivJSONByteWriter buffer and on to a file or Base64. Loading goes back through LoadFromStream
 * into Deserialize, which calls itself for nested containers. Text files are written with Export
 * and read with KivJSON::Parse.
 */
#include "Libraries/Hivekit/Json/KivJSONItem.h"

#include "Libraries/Hivekit/Extensions/ColorExtension.h"
#include "Libraries/Hivekit/Json/KivJSON.h"
#include "Libraries/Hivekit/Json/KivJSONArray.h"
#include "Libraries/Hivekit/Json/KivJSONBase64.h"
#include "Libraries/Hivekit/Json/KivJSONBinaryTag.h"
#include "Libraries/Hivekit/Json/KivJSONByteReader.h"
#include "Libraries/Hivekit/Json/KivJSONByteWriter.h"
#include "Libraries/Hivekit/Json/KivJSONData.h"
#include "Libraries/Hivekit/Json/KivJSONNumberText.h"
#include "Libraries/Hivekit/Json/KivJSONObject.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace Hivekit::Json {

// The container operations from here on do nothing or return null, so a leaf, which overrides none
// of them, can be asked for a child without a cast.
void KivJSONItem::Add(const std::string& aKey, const KivJSONNode& aItem) { (void)aKey; (void)aItem; }
void KivJSONItem::Add(const std::string& aKey, std::string_view aValue) {
    // Wraps the text in a leaf and calls the virtual overload, so each container needs to override
    // only that one.
    Add(aKey, std::make_shared<KivJSONData>(std::string(aValue)));
}

KivJSONNode KivJSONItem::Remove(const std::string& aKey) { (void)aKey; return nullptr; }
KivJSONNode KivJSONItem::Remove(int aIndex) { (void)aIndex; return nullptr; }
KivJSONNode KivJSONItem::Remove(const KivJSONNode& aItem) { (void)aItem; return nullptr; }
KivJSONNode KivJSONItem::Get(const std::string& aKey) { (void)aKey; return nullptr; }
void KivJSONItem::Set(const std::string& aKey, const KivJSONNode& aItem) { (void)aKey; (void)aItem; }
KivJSONNode KivJSONItem::Get(int aIndex) { (void)aIndex; return nullptr; }
void KivJSONItem::Set(int aIndex, const KivJSONNode& aItem) { (void)aIndex; (void)aItem; }
std::string KivJSONItem::Export(const std::string& aPrefix) const { (void)aPrefix; return "KivJSONItem"; }
// Not const because the placeholder's override attaches a node when it is read.
std::string KivJSONItem::Value() { return _value; }
void KivJSONItem::SetValue(std::string aValue) { _value = std::move(aValue); }
void KivJSONItem::Serialize(KivJSONByteWriter& aWriter) const { (void)aWriter; }

// The text is the only storage: numbers are parsed on each read and formatted on each write.
int KivJSONItem::AsInt() { return KivJSONNumberText::ParseInt(Value()); }
void KivJSONItem::SetAsInt(int aValue) { SetValue(KivJSONNumberText::FormatInt(aValue)); }
float KivJSONItem::AsFloat() { return KivJSONNumberText::ParseFloat(Value()); }
void KivJSONItem::SetAsFloat(float aValue) { SetValue(KivJSONNumberText::FormatFloat(aValue)); }
double KivJSONItem::AsDouble() { return KivJSONNumberText::ParseDouble(Value()); }
void KivJSONItem::SetAsDouble(double aValue) { SetValue(KivJSONNumberText::FormatDouble(aValue)); }

// Ignores surrounding whitespace and letter case, so " TRUE " is true, while "1", "yes" and an
// empty text are false.
bool KivJSONItem::AsBool() {
    const std::string text = Value();
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    // Also keeps the loop below within the text, as it reads exactly four characters.
    if (last - first != 4) return false;
    static constexpr char word[] = "true";
    for (std::size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(text[first + i])) != word[i]) return false;
    return true;
}
// This exact spelling is what KivJSONData::Serialize looks for when it picks the bool tag.
void KivJSONItem::SetAsBool(bool aValue) { SetValue(aValue ? "True" : "False"); }

namespace {

// The text split at every " ", the first aCount parts read as floats; none when fewer parts.
bool ReadFloats(const std::string& aText, float* aOut, std::size_t aCount) {
    std::vector<std::string_view> parts;
    std::string_view rest(aText);
    for (;;) {
        const std::size_t blank = rest.find(' ');
        // When no blank is left, find gives npos and substr takes the whole rest. Two blanks in a
        // row produce an empty part between them, which counts as a part.
        parts.push_back(rest.substr(0, blank));
        if (blank == std::string_view::npos) break;
        rest.remove_prefix(blank + 1);
    }
    // Leaves aOut untouched on failure, so callers must not read it then. Extra parts are ignored:
    // "1 2 3" read for two values gives 1 and 2.
    if (parts.size() < aCount) return false;
    for (std::size_t i = 0; i < aCount; ++i) aOut[i] = KivJSONNumberText::ParseFloat(parts[i]);
    return true;
}

std::string JoinFloats(const float* aValues, std::size_t aCount) {
    std::string text;
    for (std::size_t i = 0; i < aCount; ++i) {
        if (i > 0) text += ' ';
        text += KivJSONNumberText::FormatFloat(aValues[i]);
    }
    return text;
}

} // namespace

Platform::Vector2 KivJSONItem::AsVector2() {
    float v[2];
    // The array has no initial values and is read only when ReadFloats succeeds; with fewer than
    // two parts the result is the zero vector.
    return ReadFloats(Value(), v, 2) ? Platform::Vector2(v[0], v[1]) : Platform::Vector2(0.0f);
}
void KivJSONItem::SetAsVector2(const Platform::Vector2& aValue) {
    const float v[2] = {aValue.x, aValue.y};
    SetValue(JoinFloats(v, 2));
}
Platform::Vector3 KivJSONItem::AsVector3() {
    float v[3];
    return ReadFloats(Value(), v, 3) ? Platform::Vector3(v[0], v[1], v[2]) : Platform::Vector3(0.0f);
}
void KivJSONItem::SetAsVector3(const Platform::Vector3& aValue) {
    const float v[3] = {aValue.x, aValue.y, aValue.z};
    SetValue(JoinFloats(v, 3));
}
Platform::Quaternion KivJSONItem::AsQuaternion() {
    float v[4];
    // glm::quat takes (w, x, y, z).
    return ReadFloats(Value(), v, 4) ? Platform::Quaternion(v[3], v[0], v[1], v[2]) : Platform::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}
void KivJSONItem::SetAsQuaternion(const Platform::Quaternion& aValue) {
    // The text order is x, y, z, w, which AsQuaternion relies on when it moves the fourth part to
    // the front for the constructor. The identity is therefore stored as 0, 0, 0, 1.
    const float v[4] = {aValue.x, aValue.y, aValue.z, aValue.w};
    SetValue(JoinFloats(v, 4));
}
Platform::Color KivJSONItem::AsColor() {
    const auto color = Extensions::ColorExtension::ToColor(Value());
    // A text that gives no colour reads as zero in all four channels, alpha included.
    return color ? color->ToColor() : Platform::Color(0.0f, 0.0f, 0.0f, 0.0f);
}
void KivJSONItem::SetAsColor(const Platform::Color& aValue) {
    SetValue("#" + Extensions::ColorExtension::ToHex(aValue, true));
}

std::shared_ptr<KivJSONObject> KivJSONItem::AsObject() {
    // Null when this node is of another kind; unlike the placeholder's override, this never
    // creates a container.
    return std::dynamic_pointer_cast<KivJSONObject>(shared_from_this());
}
std::shared_ptr<KivJSONArray> KivJSONItem::AsArray() {
    return std::dynamic_pointer_cast<KivJSONArray>(shared_from_this());
}

bool KivJSONItem::Equal(const KivJSONNode& aItemA, const KivJSONNode& aItemB) {
    // Identity, not content: two separate leaves with the same text are not equal. Beyond that, a
    // placeholder given first equals null.
    if (aItemA == aItemB) return true;
    return aItemA && aItemA->IsPlaceholder() && !aItemB;
}

// Walks the tree one part at a time. For "items.0.name" it calls Get("items"), then Get(0) on the
// result, then Get("name").
KivJSONNode KivJSONItem::Query(std::string_view aQuery) {
    KivJSONNode node = shared_from_this();
    std::string_view rest = aQuery;
    for (;;) {
        const std::size_t point = rest.find('.');
        const std::string part(rest.substr(0, point));
        // A part that reads as an integer always goes to the index lookup and is not tried as a
        // key.
        const std::optional<int> index = KivJSONNumberText::TryParseInt(part);
        node = index ? node->Get(*index) : node->Get(part);
        // Must come before the next round, which calls Get on this node.
        if (IsNullLike(node)) return nullptr;
        if (point == std::string_view::npos) return node;
        rest.remove_prefix(point + 1);
    }
}

bool KivJSONItem::QueryCheck(std::string_view aQuery) { return Query(aQuery) != nullptr; }

std::string KivJSONItem::Escape(std::string_view aText) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    // Reserves the length without escapes; the string grows if any are needed.
    out.reserve(aText.size());
    for (char c : aText) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        default:
            // Every other control character as \u00XX, so the written text is valid JSON.
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += hex[(c >> 4) & 0xF];
                out += hex[c & 0xF];
            } else {
                // Bytes of multi-byte UTF-8 characters land here unchanged. The unsigned cast
                // above matters for them, since a signed char would be negative and count as below
                // 0x20.
                out += c;
            }
        }
    }
    return out;
}

// Reads one node with everything below it and leaves the reader just behind it, which is what lets
// the container loops call it again for the next child.
KivJSONNode KivJSONItem::Deserialize(KivJSONByteReader& aReader) {
    const std::uint8_t tag = aReader.ReadByte();
    switch (static_cast<KivJSONBinaryTag>(tag)) {
    case KivJSONBinaryTag::Array:
    case KivJSONBinaryTag::Object: {
        // Bounds the recursion so that nested input cannot exhaust the stack. The test comes
        // before the increment, so 256 open containers are accepted and the next one throws.
        if (aReader.depth >= KivJSONByteReader::MaxDepth)
            throw std::runtime_error("KivJSON Deserialize: Nesting is too deep.");
        // The depth lives in the reader because all recursive calls share it. An exception skips
        // the decrement, so a reader must not be used again after a failure.
        ++aReader.depth;
        KivJSONNode container;
        if (tag == static_cast<std::uint8_t>(KivJSONBinaryTag::Array)) {
            auto array = std::make_shared<KivJSONArray>();
            const std::size_t count = aReader.ReadCount(1); // a node is at least its tag
            for (std::size_t i = 0; i < count; ++i) array->Add(Deserialize(aReader));
            container = array;
        } else {
            auto object = std::make_shared<KivJSONObject>();
            const std::size_t count = aReader.ReadCount(2); // a key length and a tag
            for (std::size_t i = 0; i < count; ++i) {
                // The key is read in its own statement because C++ does not fix the order in which
                // arguments are evaluated, and the key bytes come before the node.
                std::string key = aReader.ReadString();
                object->Add(key, Deserialize(aReader));
            }
            container = object;
        }
        --aReader.depth;
        return container;
    }
    case KivJSONBinaryTag::Value: return std::make_shared<KivJSONData>(aReader.ReadString());
    // Number and bool leaves turn their value back into text in the constructor, so the loaded
    // node holds text like any other leaf.
    case KivJSONBinaryTag::IntValue: return std::make_shared<KivJSONData>(static_cast<int>(aReader.ReadInt32()));
    case KivJSONBinaryTag::DoubleValue: return std::make_shared<KivJSONData>(aReader.ReadDouble());
    case KivJSONBinaryTag::BoolValue: return std::make_shared<KivJSONData>(aReader.ReadByte() != 0);
    case KivJSONBinaryTag::FloatValue: return std::make_shared<KivJSONData>(aReader.ReadSingle());
    }
    // Reached for tags outside the enum, such as 0 or 8, which match no case.
    throw std::runtime_error("KivJSON Deserialize: Unknown tag " + std::to_string(tag));
}

KivJSONNode KivJSONItem::LoadFromStream(std::span<const std::byte> aStream) {
    KivJSONByteReader reader(aStream);
    // Reads a single root node; bytes behind it are not looked at.
    return Deserialize(reader);
}

std::vector<std::byte> KivJSONItem::SaveToStream() const {
    KivJSONByteWriter writer;
    Serialize(writer);
    // The move is explicit because returning a member of a local object would otherwise copy it.
    return std::move(writer.bytes);
}

KivJSONNode KivJSONItem::LoadFromBase64(std::string_view aBase64) {
    const std::vector<std::byte> bytes = KivJSONBase64::Decode(aBase64);
    // The bytes need to live only for this call, since ReadString copies each text out of them.
    return LoadFromStream(bytes);
}

std::string KivJSONItem::SaveToBase64() const { return KivJSONBase64::Encode(SaveToStream()); }

namespace {

void CreateFolderOf(const std::string& aFileName) {
    const std::filesystem::path folder = std::filesystem::path(aFileName).parent_path();
    // A bare file name has an empty parent path and needs no folder. Folders that already exist
    // are not an error for create_directories.
    if (!folder.empty()) std::filesystem::create_directories(folder);
}

void WriteWhole(const std::string& aFileName, const char* aData, std::size_t aSize) {
    CreateFolderOf(aFileName);
    std::ofstream file(aFileName, std::ios::binary | std::ios::trunc);
    file.write(aData, static_cast<std::streamsize>(aSize));
    // One test covers a failed open too, because writing to a failed stream does nothing and
    // leaves it failed.
    if (!file) throw std::runtime_error("KivJSONItem: Could not write `" + aFileName + "`.");
}

} // namespace

void KivJSONItem::SaveToFileAsStream(const std::string& aFileName) const {
    const std::vector<std::byte> bytes = SaveToStream();
    WriteWhole(aFileName, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

KivJSONNode KivJSONItem::LoadFromFileAsStream(const std::string& aFileName) {
    std::ifstream file(aFileName, std::ios::binary);
    if (!file) throw std::runtime_error("KivJSONItem LoadFromStreamFile: File `" + aFileName + "` not found.");
    // Stream buffer iterators keep whitespace bytes, which formatted reading would skip. The extra
    // parentheses stop the line from being parsed as a function declaration.
    const std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return LoadFromStream(std::span(reinterpret_cast<const std::byte*>(data.data()), data.size()));
}

void KivJSONItem::SaveToFileAsText(const std::string& aFileName) const {
    // The empty prefix puts the root at the left margin; containers add their own indentation
    // below it.
    const std::string text = Export("");
    WriteWhole(aFileName, text.data(), text.size());
}

KivJSONNode KivJSONItem::LoadFromFileAsText(const std::string& aFileName) {
    std::ifstream file(aFileName, std::ios::binary);
    if (!file) throw std::runtime_error("KivJSONItem LoadFromTextFile: File `" + aFileName + "` not found.");
    std::string joined;
    std::string line;
    // Lines are joined with nothing between them, so "[1," and "2]" become "[1,2]". Leaf texts
    // written by Export lose nothing, as Escape has turned their line breaks into \n and \r.
    while (std::getline(file, line)) {
        // The file is opened in binary mode, so lines ending in CR LF still carry the CR here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        joined += line;
    }
    return KivJSON::Parse(joined);
}

} // namespace Hivekit::Json
