#include "Platform/Core/Object.h"

#include "Platform/Core/Context.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>
#include <vector>

namespace Platform {
namespace {
struct ObjectState {
    std::vector<std::shared_ptr<Object>> pending;
    std::vector<std::shared_ptr<Object>> flushing; // reused between frames: no per-frame allocation
    std::uint64_t destroyed = 0;
};
ObjectState& S() { return Context::Current().Get<ObjectState>(); }
void MakeState() {
    if (Context* context = Context::CurrentOrNull()) context->Get<ObjectState>();
}

// Ids come from the process-wide serial, so a stale Ref never matches a later object's id, even
// one made in a later context.
std::int64_t NewInstanceId() { return static_cast<std::int64_t>(Context::NewSerial()); }

std::string Demangle(const char* aMangled) {
    int status = 0;
    char* text = abi::__cxa_demangle(aMangled, nullptr, nullptr, &status);
    std::string out = (status == 0 && text) ? text : aMangled;
    std::free(text);
    return out;
}
} // namespace

namespace Detail {
void ThrowNullReference() { throw NullReferenceError("Object reference not set to an instance of an object."); }
std::shared_ptr<Object> SharedFromObject(Object& aObject) {
    auto shared = aObject.weak_from_this().lock();
    if (!shared) throw std::logic_error("Engine object '" + aObject.name() + "' is not owned by the engine.");
    return shared;
}
} // namespace Detail

// The state is made with the first object, so the destroyed count of MarkDestroyed (which only
// looks, as it also runs while the context ends) has somewhere to go.
Object::Object() : _instanceId(NewInstanceId()) { MakeState(); }
Object::Object(std::string aName) : _name(std::move(aName)), _instanceId(NewInstanceId()) { MakeState(); }
Object::~Object() = default;

std::string Object::TypeName() const {
    std::string full = Demangle(typeid(*this).name());
    // Drop namespaces but keep template arguments intact.
    const auto angle = full.find('<');
    const auto cut = full.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

std::string Object::ToString() const { return name() + " (" + TypeName() + ")"; }

void Object::DestroyNow() { MarkDestroyed(); }

void Object::MarkDestroyed() {
    if (_destroyed) return;
    _destroyed = true;
    // Only looks: objects freed as the context ends must not make its state again.
    if (auto* state = Context::FindInCurrent<ObjectState>()) ++state->destroyed;
}

std::uint64_t Object::DestroyedCount() {
    const auto* state = Context::FindInCurrent<ObjectState>();
    return state != nullptr ? state->destroyed : 0;
}

void Object::RunDestroy(Object& aObject) {
    if (aObject._destroyed || aObject._beingDestroyed) return;
    if (!aObject.CanDestroy()) {
        aObject._destroyPending = false;
        return;
    }
    // Keep the object alive while its hooks run even if they drop the last owner.
    auto keep = aObject.weak_from_this().lock();
    aObject.DestroyNow();
    aObject.MarkDestroyed();
}

void Object::Destroy(const Ref<Object>& aObject) {
    if (aObject.IsEmpty()) return;
    Destroy(*aObject);
}

void Object::Destroy(Object& aObject) {
    if (aObject._destroyed || aObject._destroyPending) return;
    auto shared = aObject.weak_from_this().lock();
    if (!shared) return; // not engine-owned: nothing to defer
    aObject._destroyPending = true;
    S().pending.push_back(std::move(shared));
}

void Object::DestroyImmediate(const Ref<Object>& aObject) {
    if (aObject.IsEmpty()) return;
    RunDestroy(*aObject);
}

void Object::DestroyImmediate(Object& aObject) { RunDestroy(aObject); }

void Object::Internal::FlushPendingDestroys() {
    auto& s = S();
    // Destroy hooks may request more destroys: keep going until none are left.
    while (!s.pending.empty()) {
        s.flushing.swap(s.pending);
        for (std::size_t i = 0; i < s.flushing.size(); ++i) {
            auto& obj = s.flushing[i];
            if (obj) RunDestroy(*obj);
        }
        s.flushing.clear();
    }
}

std::size_t Object::Internal::PendingDestroyCount() { return S().pending.size(); }

} // namespace Platform
