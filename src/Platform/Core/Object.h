#pragma once
// Object: base of every engine object (scene objects and their components).
//
// Ownership: engine objects are always made through std::make_shared (GameObject::Create,
// GameObject::AddComponent) and are owned by the scene graph: a Scene owns its root objects, a
// Transform owns the objects parented under it, a GameObject owns its components. Every other
// link (parent, the component's object, the object's scene) is non-owning and is cleared when
// the target goes away. Game code holds Ref<T> handles, which keep the memory (not the object's
// life) alive: once destroyed, an object reads as none through every Ref.
//
// Destroy() is deferred to the end of the current frame (the player loop flushes it); until then
// the object still reads as alive. DestroyImmediate() is for loaders, unloading and tests.
#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

template <class T>
class Ref;

class Object : public std::enable_shared_from_this<Object> {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // A component's name is its object's name.
    virtual const std::string& name() const { return _name; }
    virtual void setName(std::string aName) { _name = std::move(aName); }

    // Unique for the run (never reused), positive, in order of creation.
    std::int64_t GetInstanceID() const { return _instanceId; }

    bool IsDestroyed() const { return _destroyed; }
    // Destroy() was called and the end of the frame has not come yet.
    bool IsDestroyPending() const { return _destroyPending && !_destroyed; }

    // Text form for logs: "name (TypeName)".
    virtual std::string ToString() const;
    // The dynamic class name without namespaces, e.g. "Transform".
    std::string TypeName() const;

    // Deferred destroy (end of frame). Destroying a destroyed or empty object does nothing.
    static void Destroy(const Ref<Object>& aObject);
    static void Destroy(Object& aObject);
    // Destroys at once: hooks run inside this call.
    static void DestroyImmediate(const Ref<Object>& aObject);
    static void DestroyImmediate(Object& aObject);

    // How many engine objects have been destroyed in this context so far (components with their
    // object included): a consumer that keeps the count it last saw knows when none was since.
    static std::uint64_t DestroyedCount();

    // --- Driven by the player loop (and tests). ---
    struct Internal {
        // Destroys everything whose Destroy() was called, including what those destroys request.
        static void FlushPendingDestroys();
        static std::size_t PendingDestroyCount();
    };

protected:
    Object();
    explicit Object(std::string aName);

    // False refuses a destroy (e.g. a Transform, which lives as long as its object).
    virtual bool CanDestroy() const { return true; }
    // Performs the destruction: hooks, unlinking, then MarkDestroyed(). Called at most once.
    virtual void DestroyNow();
    void MarkDestroyed();
    // True from the start of DestroyNow() (hooks running) until the end.
    bool IsBeingDestroyed() const { return _beingDestroyed; }
    void SetBeingDestroyed() { _beingDestroyed = true; }

private:
    static void RunDestroy(Object& aObject);

    std::string _name;
    std::int64_t _instanceId = 0;
    bool _destroyed = false;
    bool _destroyPending = false;
    bool _beingDestroyed = false;
};

} // namespace Platform

#include "Platform/Core/Ref.h"
