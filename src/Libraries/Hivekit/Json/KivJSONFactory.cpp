/*
 * Turns the first use of a missing entry into a real node in the tree. The write and typed read
 * methods build a leaf, object or array and pass it to Materialise, which adds it to the parent.
 * Get adds nothing and only returns a further placeholder whose parent is this one. Typed
 * accessors that are not overridden, such as those for vectors, arrive here through Value and
 * SetValue.
 */
#include "Libraries/Hivekit/Json/KivJSONFactory.h"

#include "Libraries/Hivekit/Json/KivJSONArray.h"
#include "Libraries/Hivekit/Json/KivJSONData.h"
#include "Libraries/Hivekit/Json/KivJSONObject.h"

namespace Hivekit::Json {

// With two missing keys a and b, setting a value on the inner placeholder calls Add("b", leaf) on
// the outer one. That builds an object holding b and calls Add("a", object) on the real parent.
void KivJSONFactory::Materialise(const KivJSONNode& aItem) {
    // A placeholder attaches at most one node; later calls end here.
    if (!_parentItem) return;
    // Dropped first: the parent may be a placeholder too, which materialises in turn.
    const KivJSONNode parent = std::move(_parentItem);
    _parentItem = nullptr;
    if (_pendingKey) parent->Add(*_pendingKey, aItem);
    else parent->Add(aItem);
}

void KivJSONFactory::Add(const KivJSONNode& aItem) {
    // The kind of container follows from the call: an add without a key makes an array, one with a
    // key makes an object.
    auto array = std::make_shared<KivJSONArray>();
    array->Add(aItem);
    Materialise(array);
}

void KivJSONFactory::Add(const std::string& aKey, const KivJSONNode& aItem) {
    auto object = std::make_shared<KivJSONObject>();
    object->Add(aKey, aItem);
    Materialise(object);
}

KivJSONNode KivJSONFactory::Get(const std::string& aKey) { return std::make_shared<KivJSONFactory>(shared_from_this(), aKey); }
void KivJSONFactory::Set(const std::string& aKey, const KivJSONNode& aItem) { Add(aKey, aItem); }
KivJSONNode KivJSONFactory::Get(int aIndex) {
    (void)aIndex;
    // The index is not kept, so a write through the result is an add without a key, whatever
    // number was asked for.
    return std::make_shared<KivJSONFactory>(shared_from_this(), std::nullopt);
}
void KivJSONFactory::Set(int aIndex, const KivJSONNode& aItem) {
    (void)aIndex;
    Add(aItem);
}

std::string KivJSONFactory::Value() {
    // Reading changes the tree as well: the missing entry now exists with an empty text. The
    // numeric and bool reads below do the same with zero and false.
    Materialise(std::make_shared<KivJSONData>(std::string()));
    return "";
}
void KivJSONFactory::SetValue(std::string aValue) { Materialise(std::make_shared<KivJSONData>(std::move(aValue))); }
int KivJSONFactory::AsInt() {
    Materialise(std::make_shared<KivJSONData>(0));
    return 0;
}
void KivJSONFactory::SetAsInt(int aValue) { Materialise(std::make_shared<KivJSONData>(aValue)); }
float KivJSONFactory::AsFloat() {
    Materialise(std::make_shared<KivJSONData>(0.0f));
    return 0.0f;
}
void KivJSONFactory::SetAsFloat(float aValue) { Materialise(std::make_shared<KivJSONData>(aValue)); }
double KivJSONFactory::AsDouble() {
    Materialise(std::make_shared<KivJSONData>(0.0));
    return 0.0;
}
void KivJSONFactory::SetAsDouble(double aValue) { Materialise(std::make_shared<KivJSONData>(aValue)); }
bool KivJSONFactory::AsBool() {
    Materialise(std::make_shared<KivJSONData>(false));
    return false;
}
void KivJSONFactory::SetAsBool(bool aValue) { Materialise(std::make_shared<KivJSONData>(aValue)); }

std::shared_ptr<KivJSONObject> KivJSONFactory::AsObject() {
    auto object = std::make_shared<KivJSONObject>();
    Materialise(object);
    // Returns the same object that was handed to the parent, so entries the caller adds to it show
    // up in the tree.
    return object;
}
std::shared_ptr<KivJSONArray> KivJSONFactory::AsArray() {
    auto array = std::make_shared<KivJSONArray>();
    Materialise(array);
    return array;
}

} // namespace Hivekit::Json
