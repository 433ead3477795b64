/*
 * Keeps the reader's position in a data file as strings and turns it into the text of a LoadError.
 * The field stack follows the reader down and up the value tree, and Fail reads it at the moment
 * of the error, so it must be current whenever a value is read. References go out through two
 * optional services, and needing an absent one ends the read through Fail.
 */
#include "Platform/Serialization/ReadContext.h"

#include "Platform/Resources/ResourcePath.h"
#include "Platform/Serialization/LoadError.h"

#include <charconv>

namespace Platform {

ReadContext::ReadContext(Mode aMode, std::string aFile, const ResourceSource* aResources)
    : _mode(aMode), _file(std::move(aFile)), _resources(aResources) {}

void ReadContext::PushField(std::string_view aName) { _fields.emplace_back(aName); }
void ReadContext::PushIndex(std::size_t aIndex) {
    // Written in place: every item of every list read pushes its index.
    char text[24] = "[";
    // The last byte is held back for the closing bracket; a 64-bit index has at most 20 digits, so
    // it fits.
    char* const end = std::to_chars(text + 1, text + sizeof text - 1, aIndex).ptr;
    *end = ']';
    _fields.emplace_back(text, static_cast<std::size_t>(end + 1 - text));
}
void ReadContext::PopField() {
    if (!_fields.empty()) _fields.pop_back();
}

std::string ReadContext::Location() const {
    std::string out;
    auto part = [&out](const std::string& aText) {
        if (!out.empty()) out += ", ";
        out += aText;
    };
    if (!_object.empty()) part("object \"" + _object + "\"");
    if (!_component.empty()) part(_component);
    if (!_fields.empty()) {
        std::string path;
        for (const auto& f : _fields) {
            // An index joins its list without a dot: pools, [0] and size give pools[0].size.
            if (!path.empty() && f.front() != '[') path += '.';
            path += f;
        }
        part("field \"" + path + "\"");
    }
    return out;
}

void ReadContext::Fail(std::string_view aProblem) const {
    const std::string where = Location();
    throw LoadError(_file + ": " + (where.empty() ? "" : where + ": ") + std::string(aProblem));
}

Ref<Object> ReadContext::ResolveLocal(int aId, const LocalRefSpec& aSpec) {
    if (!_locals) Fail("references to objects are only possible in templates and scenes");
    return _locals->Resolve(aId, aSpec, *this);
}

Ref<Object> ReadContext::LoadResource(const std::string& aPath, ResourceKind aKind) {
    if (!_resources) {
        Fail(std::string("this file cannot name resources (the ") + ResourceKindName(aKind) + " \"" +
             PrintablePath(aPath) + "\")");
    }
    // Nested failures wrap: each file on the way puts its own location in front of the inner
    // message.
    try {
        return _resources->LoadOrThrow(aPath, aKind);
    } catch (const std::exception& e) {
        // A LoadError of the nested file, or any other error of its read: named by this field.
        Fail(std::string("cannot load the ") + ResourceKindName(aKind) + " \"" + PrintablePath(aPath) + "\": " + e.what());
    }
}

} // namespace Platform
