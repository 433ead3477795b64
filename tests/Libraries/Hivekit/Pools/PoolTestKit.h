/*
 * Builds the templates and preset items that the pool tests feed in, and records what pool events
 * look like from a component on the pooled object. PooledTemplate writes JSON, MakeTemplate parses
 * it into a template and MakeItem wraps that in a preset entry. Copies made from it carry a
 * PoolSpy, which subscribes to the KivPoolable beside it and writes to the one shared Journal.
 * PoolFixture has to register the component types and clear the journal before a test builds its
 * first template.
 */
#pragma once
// Templates, a journaling component and a fixture shared by the pool tests.
#include "Libraries/Hivekit/Pools/KivPool.h"
#include "Libraries/Hivekit/Pools/KivPoolPreset.h"
#include "Libraries/Hivekit/Pools/KivPoolable.h"
#include "Libraries/Hivekit/Pools/PoolTypes.h"
#include "Platform/Core/Ref.h"
#include "Platform/Loading/ObjectTree.h"
#include "Platform/Resources/Template.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Serialization/Json.h"
#include "Platform/Serialization/TypeRegistry.h"
#include "Platform/Text/Format.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace PoolTests {

inline std::vector<std::string>& Journal() {
    // A static inside an inline function is one object for the whole program, so test files that
    // include this header share the list. Entries outlive a test until they are cleared.
    static std::vector<std::string> entries;
    return entries;
}

// Subscribes to its object's pool events when created, as the owners of pooled objects do, and
// journals what each handler sees: "<label> <name> active=<0|1> x=<position x>".
class PoolSpy : public Platform::Behaviour {
public:
    // Runs before a new copy is first stored, so the spy also journals the placing of the initial
    // objects.
    void Awake() override {
        _poolable = GetComponent<Hivekit::Pools::KivPoolable>();
        if (!_poolable) return;
        _poolable->EventExtractedFromPool.Add(this, &PoolSpy::OnExtracted);
        _poolable->EventPlacedToPool.Add(this, &PoolSpy::OnPlaced);
    }
    void OnDestroy() override {
        // The events were given a plain pointer to this spy. Removing the same object and method
        // pairs keeps them from calling it after it is destroyed.
        if (!_poolable) return;
        _poolable->EventExtractedFromPool.Remove(this, &PoolSpy::OnExtracted);
        _poolable->EventPlacedToPool.Remove(this, &PoolSpy::OnPlaced);
    }
    // Public so that tests can write their own entries from one-shot callbacks in the same format.
    // The state is read at the time of the call, which lets an entry show whether it came before
    // or after the active flag changed.
    void Note(const std::string& aLabel) {
        Journal().push_back(Platform::FormatInvariant("{0} {1} active={2} x={3}", aLabel, name(),
                                                      gameObject().activeSelf() ? 1 : 0, transform().position().x));
    }

private:
    void OnExtracted() { Note("extracted-event"); }
    void OnPlaced() { Note("placed-event"); }
    Platform::Ref<Hivekit::Pools::KivPoolable> _poolable;
};

// A component the templates may or may not carry, for Has<T> and Get<T>.
class Marker : public Platform::Component {};
// PooledTemplate leaves this one out, so it serves for the cases where a lookup must fail.
class Other : public Platform::Component {};

inline Platform::Ref<Platform::Template> MakeTemplate(const std::string& aJson) {
    auto tree = Platform::ObjectTree::ParseTemplate(Platform::Json::parse(aJson), "test.template.json");
    EXPECT_TRUE(tree) << tree.error();
    auto result = Platform::ObjectTree::ToTemplate(std::move(tree).value());
    return Platform::Ref<Platform::Template>(result);
}

// A pooled template "<aName>" at x = 7 with a KivPoolable, a spy and a marker.
inline Platform::Ref<Platform::Template> PooledTemplate(const std::string& aName) {
    // The name goes into the JSON text unescaped, so it must not contain quotes or backslashes.
    return MakeTemplate(R"({"name": ")" + aName +
                        R"(", "position": [7, 0, 0], "components": [
        {"type": "Hivekit.Pools.KivPoolable"}, {"type": "PoolTests.PoolSpy"}, {"type": "PoolTests.Marker"}]})");
}

// The defaults describe a fixed pool that holds its initial objects and never grows on a take.
// aMaxCapacity has an effect only when aIsLimitCapacity is true.
inline Hivekit::Pools::KivPoolPreset::Item MakeItem(const Platform::Ref<Platform::Template>& aPrefab,
                                                    int aInitialSize, bool aIsGrow = false,
                                                    bool aIsLimitCapacity = false, int aMaxCapacity = 0) {
    Hivekit::Pools::KivPoolPreset::Item item;
    item.prefab = aPrefab;
    item.initialSize = aInitialSize;
    item.isGrow = aIsGrow;
    item.isLimitCapacity = aIsLimitCapacity;
    item.maxCapacity = aMaxCapacity;
    return item;
}

class PoolFixture : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        // Templates name their components as text, such as "PoolTests.PoolSpy", so the types have
        // to be registered before any template is parsed.
        Hivekit::Pools::RegisterPoolTypes();
        Platform::TypeRegistry::Register<PoolSpy>();
        Platform::TypeRegistry::Register<Marker>();
        Platform::TypeRegistry::Register<Other>();
        Journal().clear();
    }

    std::vector<std::string> Warnings() const { return Messages(Platform::LogType::Warning); }
};

} // namespace PoolTests
