// Lint of the game's pool content: the three presets load, every template is saved active (its
// owners subscribe their pool handlers when it is created, which must happen before the first
// store path) and carries a KivPoolable, and pool names are unique (callers find pools by name).
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Pools/KivPoolLoaderSystem.h"
#include "Libraries/Hivekit/Pools/PoolTestKit.h"
#include "Platform/Loading/Instantiate.h"
#include "Platform/Loading/Resources.h"
#include "Scripts/Core/GameTypes.h"

#include <gmock/gmock.h>

#include <set>

using Hivekit::Pools::KivPool;
using Hivekit::Pools::KivPoolLoaderSystem;
using Hivekit::Pools::KivPoolPreset;
using Hivekit::Pools::KivPoolable;

namespace {

constexpr const char* kPresets[] = {"Pools/sounds_pool", "Pools/effects_pool", "Pools/items_pool"};

// The templates carry the game's sound and effect components, so the game's types are known.
class PoolPresetContentTest : public PoolTests::PoolFixture {
protected:
    void SetUp() override {
        PoolTests::PoolFixture::SetUp();
        Zumbrat::RegisterGameTypes();
    }
};

TEST_F(PoolPresetContentTest, EveryTemplateIsActiveAndPoolable) {
    std::set<std::string> names;
    for (const char* path : kPresets) {
        SCOPED_TRACE(path);
        auto preset = Platform::Resources::Load<KivPoolPreset>(path);
        ASSERT_TRUE(preset);
        for (const auto& item : preset->items) {
            ASSERT_TRUE(item.prefab);
            const std::string& name = item.prefab->rootName();
            SCOPED_TRACE(name);
            EXPECT_TRUE(item.prefab->tree().objects().front().active) << "templates are saved active";
            EXPECT_EQ(name, item.prefab->name()) << "the root is named like its file";
            EXPECT_TRUE(names.insert(name).second) << "pool names are unique";
            EXPECT_GE(item.initialSize, 0);
            if (item.isLimitCapacity) {
                EXPECT_GE(item.maxCapacity, item.initialSize);
            }

            auto copy = Platform::Instantiate(item.prefab);
            ASSERT_TRUE(copy);
            EXPECT_TRUE(copy->GetComponent<KivPoolable>());
            EXPECT_TRUE(copy->GetComponent<Hivekit::Core::KivEntity>());
        }
    }
    EXPECT_FALSE(names.empty());
    EXPECT_TRUE(Messages(Platform::LogType::Error).empty());
}

TEST_F(PoolPresetContentTest, TheGamesLoadCompletesWithEveryPoolFilled) {
    auto loader = std::make_shared<KivPoolLoaderSystem>();
    loader->countPerStep = 10;
    bool completed = false;
    loader->AddPresets({kPresets[0], kPresets[1], kPresets[2]})
        .OnComplete([&](KivPoolLoaderSystem&) { completed = true; })
        .StartLoading();
    for (int frame = 0; frame < 10 && !completed; ++frame) Hivekit::Core::KivEngine::Execute();
    EXPECT_TRUE(completed);
    EXPECT_TRUE(Warnings().empty());
    for (const auto& pool : KivPool::Containers()) {
        SCOPED_TRACE(pool->name);
        EXPECT_EQ(pool->StoredCount(), pool->GrowCount()) << "every initial object is stored";
    }
}

} // namespace
