#pragma once
// ReadContext: where a reader is in a data file (file, object path, component, field path),
// for error messages, and the services a field reader needs: local references (objects and
// components of the same file, by id) and resources (by path).
//
// Resources named by path are loaded through a ResourceSource handed in by whoever starts the
// read (the loading layer passes Resources::Source()); this layer never calls the loader itself,
// because the loader reads its files through this one.
//
// Two modes: Check reads every value into a scratch member to prove the whole file is sound
// before anything is built (references are checked, not resolved); Apply reads into the real
// members and resolves references to the live objects.
#include "Platform/Core/Object.h"
#include "Platform/Resources/ResourceKind.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class ReadContext;

// What a reference field accepts.
struct LocalRefSpec {
    bool wantsObject = false;             // the field holds a GameObject
    bool (*accepts)(Object&) = nullptr;   // the field's type test (dynamic_cast)
    std::string_view typeName;            // for messages
};

// The objects and components of one file, by local id (implemented by ObjectTree).
class LocalReferences {
public:
    virtual ~LocalReferences() = default;
    // Check mode: fails through aContext when aId does not fit aSpec, returns empty.
    // Apply mode: the live object or component for aId.
    virtual Ref<Object> Resolve(int aId, const LocalRefSpec& aSpec, ReadContext& aContext) const = 0;
};

// Loads the resources a file names by path: a data asset, a template or a text.
class ResourceSource {
public:
    virtual ~ResourceSource() = default;
    // The resource (cached or read now); throws LoadError when the path is refused or the
    // resource does not load.
    virtual Ref<Object> LoadOrThrow(const std::string& aPath, ResourceKind aKind) const = 0;
};

class ReadContext {
public:
    enum class Mode { Check, Apply };

    // Without aResources, a field that names a resource fails the read.
    ReadContext(Mode aMode, std::string aFile, const ResourceSource* aResources = nullptr);

    Mode mode() const { return _mode; }
    bool checking() const { return _mode == Mode::Check; }
    // The file as shown in messages, relative to the assets root ("Resources/Pools/a.asset.json").
    const std::string& file() const { return _file; }

    void SetObject(std::string aPath) { _object = std::move(aPath); }
    void SetComponent(std::string aTypeName) { _component = std::move(aTypeName); }
    void PushField(std::string_view aName);
    void PushIndex(std::size_t aIndex);
    void PopField();

    // "object \"Root/Child\", component Zumbrat.Foo, field \"items[2].prefab\"" (parts as known).
    std::string Location() const;
    // Throws LoadError "<file>: <location>: <problem>".
    [[noreturn]] void Fail(std::string_view aProblem) const;

    void SetLocals(const LocalReferences* aLocals) { _locals = aLocals; }
    Ref<Object> ResolveLocal(int aId, const LocalRefSpec& aSpec);
    // Loads (or takes from the cache) the resource at aPath; a refused path or a resource that
    // does not load fails here, naming this file and field.
    Ref<Object> LoadResource(const std::string& aPath, ResourceKind aKind);
    const ResourceSource* resources() const { return _resources; }

private:
    Mode _mode;
    std::string _file;
    std::string _object;
    std::string _component;
    std::vector<std::string> _fields; // "name" or "[index]"
    const LocalReferences* _locals = nullptr;
    const ResourceSource* _resources = nullptr;
};

// Pushes a field (or index) for the scope.
class FieldScope {
public:
    FieldScope(ReadContext& aContext, std::string_view aName) : _context(aContext) { _context.PushField(aName); }
    FieldScope(ReadContext& aContext, std::size_t aIndex) : _context(aContext) { _context.PushIndex(aIndex); }
    ~FieldScope() { _context.PopField(); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

private:
    ReadContext& _context;
};

} // namespace Platform
