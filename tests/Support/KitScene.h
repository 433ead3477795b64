#pragma once
// Small fixture scenes for the game's dormant kits: templates built from JSON text, pools
// registered from them, and the task service stepped on a fixed clock.
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Pools/KivPool.h"
#include "Libraries/Hivekit/Pools/KivPoolPreset.h"
#include "Platform/Loading/ObjectTree.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Resources/Template.h"
#include "Platform/Serialization/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace TestSupport {

inline Platform::Ref<Platform::Template> TemplateFromJson(const std::string& aJson) {
    auto tree = Platform::ObjectTree::ParseTemplate(Platform::Json::parse(aJson), "fixture.template.json");
    EXPECT_TRUE(tree) << tree.error();
    return Platform::Ref<Platform::Template>(Platform::ObjectTree::ToTemplate(std::move(tree).value()));
}

// A pool of aInitialSize copies of aPrefab, which does not grow.
inline void AddPool(const Platform::Ref<Platform::Template>& aPrefab, int aInitialSize) {
    Hivekit::Pools::KivPoolPreset::Item item;
    item.prefab = aPrefab;
    item.initialSize = aInitialSize;
    Hivekit::Pools::KivPool::Add(item);
}

// One frame of aDelta seconds, then the engine's per-frame phase, as the game's frame does.
inline void EngineFrame(double aDelta) {
    Platform::PlayerLoop::RunFrame(aDelta);
    Hivekit::Core::KivEngine::Execute();
}

} // namespace TestSupport
