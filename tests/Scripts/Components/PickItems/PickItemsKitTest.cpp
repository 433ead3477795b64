// Pick items, their actions and the inventory, in small fixture scenes that place them.
// Nothing in the game's flow drops or collects pick items; these tests are not gameplay coverage.
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Libraries/Hivekit/Core/KivNode.h"
#include "Libraries/Hivekit/Core/KivNodeProperties.h"
#include "Libraries/Hivekit/Pools/KivPool.h"
#include "Libraries/Hivekit/Pools/KivPoolable.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Scene/GameObject.h"
#include "Scripts/Components/PickItems/Inventory.h"
#include "Scripts/Components/PickItems/PickItem.h"
#include "Scripts/Components/PickItems/PickVfxAction.h"
#include "Scripts/Components/PickItems/WorthAction.h"
#include "Scripts/Configs/ResourceDescription.h"
#include "Scripts/Core/GameTypes.h"
#include "Scripts/Modules/ResourceDataBase.h"
#include "Support/KitScene.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Zumbrat {
namespace {

// The node list of pick items shows how often the engine lists an item's entity.
class PickItemTestNode : public Hivekit::Core::KivNode<> {
public:
    // Properties hands this member's pointer to the engine, which is how the node type states that
    // it needs a PickItem.
    Platform::Ref<PickItem> Item;
    static constexpr auto Properties() {
        return Hivekit::Core::KivNodeProperties<Hivekit::Core::KivNode<>>(&PickItemTestNode::Item);
    }
};

// Makes a new description object on each call, even for a name used before. Tests rely on this to
// show that two separate objects with one name count as the same resource.
Platform::Ref<ResourceDescription> Resource(const std::string& aName) {
    auto description = std::make_shared<ResourceDescription>();
    description->setName(aName);
    return Platform::Ref<ResourceDescription>(description);
}

class PickItemsKitTest : public TestSupport::StaticsFixture {
protected:
    // Game types are registered before a test body or derived fixture runs, because the pool
    // template names its components by type strings such as "Zumbrat.PickItem".
    void SetUp() override {
        StaticsFixture::SetUp();
        RegisterGameTypes();
    }

    // Returns an empty inventory whose three events write one text line each to the log, for
    // example "add wood 2". The shared log keeps the order across events, so tests can check that
    // the add or remove line comes before the changed line. The handlers capture the fixture, so
    // they are valid only while the test runs.
    Platform::Ref<Inventory> MakeInventory() {
        const auto inventory = Platform::GameObject::Create("Bag")->AddComponent<Inventory>();
        inventory->EventAdd.Add([this](Inventory&, const Platform::Ref<ResourceDescription>& d, int q) {
            log.push_back("add " + d->ID() + " " + std::to_string(q));
        });
        inventory->EventRemove.Add([this](Inventory&, const Platform::Ref<ResourceDescription>& d, int q) {
            log.push_back("remove " + d->ID() + " " + std::to_string(q));
        });
        inventory->EventChanged.Add([this](Inventory&, const Platform::Ref<ResourceDescription>& d, int q) {
            log.push_back("changed " + d->ID() + " " + std::to_string(q));
        });
        return inventory;
    }

    // Shared by all inventories a test makes; clear it before a step whose events are to be
    // checked alone.
    std::vector<std::string> log;
};

TEST_F(PickItemsKitTest, InventoryOperationTable) {
    const auto wood = Resource("wood");
    // One case: the starting quantity, the call to make, and the quantity and event lines expected
    // afterwards.
    struct Row {
        const char* what;
        int held; // -1: not held
        std::function<void(Inventory&)> operation;
        int final;
        std::vector<std::string> events;
    };
    // Events carry the amount applied, not the amount asked for: removing 5 from 3 reports 3.
    // Removal takes the smaller of request and holding, so an entry of -2 gives up -2 and ends at
    // 0, while a negative request counts as 0. Set raises -4 to 0, but Add does not clamp: 3 plus
    // -5 leaves -2. Adding 1 to the largest int wraps to the smallest, written as -2147483647 - 1
    // because 2147483648 does not fit an int literal.
    const std::vector<Row> rows = {
        {"remove more than held", 3, [&](Inventory& i) { i.Remove(wood, 5); }, 0, {"remove wood 3", "changed wood 3"}},
        {"remove what is not held", -1, [&](Inventory& i) { i.Remove(wood, 5); }, 0, {}},
        {"set a negative quantity", -1, [&](Inventory& i) { i.Set(wood, -4); }, 0, {"add wood 0", "changed wood 0"}},
        {"add twice", -1, [&](Inventory& i) { i.Add(wood, 2); i.Add(wood, 2); }, 4,
         {"add wood 2", "changed wood 2", "add wood 2", "changed wood 2"}},
        {"add a negative quantity", 3, [&](Inventory& i) { i.Add(wood, -5); }, -2, {"add wood -5", "changed wood -5"}},
        {"remove a negative quantity", 3, [&](Inventory& i) { i.Remove(wood, -5); }, 3, {"remove wood 0", "changed wood 0"}},
        {"remove from a negative entry", -1, [&](Inventory& i) { i.items.push_back({wood, -2}); i.Remove(wood, 5); }, 0,
         {"remove wood -2", "changed wood -2"}},
        {"add past the largest int", 2147483647, [&](Inventory& i) { i.Add(wood, 1); }, -2147483647 - 1,
         {"add wood 1", "changed wood 1"}},
    };
    for (const Row& row : rows) {
        log.clear();
        const auto inventory = MakeInventory();
        // The starting entry goes straight into the list, bypassing Add, so it raises no events
        // and the log holds only what the operation did.
        if (row.held >= 0 || row.held == 2147483647) inventory->items.push_back({wood, row.held});
        row.operation(*inventory);
        EXPECT_EQ(inventory->GetQuantity(wood), row.final) << row.what;
        EXPECT_EQ(log, row.events) << row.what;
        // Repeated adds must merge into one entry; a second entry for wood could hide behind a
        // correct-looking GetQuantity.
        EXPECT_LE(inventory->items.size(), 1u) << row.what;
    }
}

// Wood is added as 2 and then 3 through two different description objects, giving one entry of 5
// and two entries in total. The same test covers look-ups by name in the resource database.
TEST_F(PickItemsKitTest, ResourcesMatchByNameAndLookUpsOfMissingOnesGiveNothing) {
    const auto inventory = MakeInventory();
    inventory->Add(Resource("wood"), 2);
    inventory->Add(Resource("stone"), 1);
    inventory->Add(Resource("wood"), 3); // another asset of the same name is the same resource
    ASSERT_EQ(inventory->items.size(), 2u);
    EXPECT_EQ(inventory->GetQuantity("wood"), 5);
    EXPECT_EQ(inventory->GetQuantity("x"), 0);
    // Find gives a position in the list, not a quantity: stone was added second, so it is at index
    // 1. An absent name gives -1, whereas GetQuantity gives 0.
    EXPECT_EQ(inventory->Find("stone"), 1);
    EXPECT_EQ(inventory->Find("x"), -1);

    log.clear();
    inventory->Add(Platform::Ref<ResourceDescription>(), 1); // no description: logged and skipped
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Messages(Platform::LogType::Warning).size(), 1u);

    const auto database = Platform::GameObject::Create("Resources")->AddComponent<ResourceDataBase>();
    // The empty reference sits between the two resources, so finding "stone" requires the search
    // to step over it. All still returns three entries, the empty one included, so callers must
    // expect empty references.
    database->_resources = {Resource("wood"), Platform::Ref<ResourceDescription>(), Resource("stone")};
    ASSERT_TRUE(database->Get("stone"));
    EXPECT_EQ(database->Get("stone")->ID(), "stone");
    EXPECT_FALSE(database->Get("gold"));
    EXPECT_EQ(database->All().size(), 3u);
}

// Adds a pool of coins on top of the registered types, so tests can take items by the template's
// name, "Coin".
class PickItemPoolTest : public PickItemsKitTest {
protected:
    void SetUp() override {
        PickItemsKitTest::SetUp();
        // The ids tie the template together: ref 2 makes the Visual child the item's visual, and
        // ref 3 gives the effect action the Sparkle child's particle system. Visual has scale 2 on
        // each axis, which the first pool test expects to find again in originScale.
        TestSupport::AddPool(TestSupport::TemplateFromJson(R"({"name": "Coin", "id": 1, "components": [
            {"type": "Hivekit.Core.KivEntity"}, {"type": "Hivekit.Pools.KivPoolable"},
            {"type": "Zumbrat.PickItem", "fields": {"visual": {"ref": 2}}},
            {"type": "Zumbrat.PickVfxAction", "fields": {"vfxs": [{"ref": 3}]}},
            {"type": "Zumbrat.WorthAction"}],
            "children": [{"name": "Visual", "id": 2, "scale": [2, 2, 2]},
                         {"name": "Sparkle", "components": [{"type": "Platform.ParticleSystem", "id": 3}]}]})"),
                            1);
    }
};

// Follows one coin through take, return and second take, with the node list's count as the
// witness. It has to stay at 1 throughout.
TEST_F(PickItemPoolTest, TakingRegistersTheEntityOnceAcrossTakesAndReturns) {
    // Fetched before any coin is taken and not fetched again, so the later counts also show that
    // the list is updated in place.
    const auto nodes = Hivekit::Core::KivEngine::GetNodes<PickItemTestNode>();
    const auto item = Hivekit::Pools::KivPool::Get<PickItem>("Coin");
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->GetComponent<Hivekit::Core::KivEntity>()->IsAddedToEngine());
    EXPECT_EQ(item->originScale, Platform::Vector3(2.0f));
    EXPECT_EQ(nodes->Count(), 1);
    // Returning does not unregister; the next take must not list the entity a second time.
    item->GetComponent<Hivekit::Pools::KivPoolable>()->ReturnToPool();
    EXPECT_EQ(nodes->Count(), 1);
    const auto again = Hivekit::Pools::KivPool::Get<PickItem>("Coin");
    // The same object comes back, so this take really exercises an entity that is already
    // registered; a different coin would prove nothing about double listing.
    EXPECT_EQ(again, item);
    EXPECT_EQ(nodes->Count(), 1);
}

// Walks one coin through Drop, Pick and Collect in that order. The particle system shows that the
// effect action reacts to the first two, and the inventory log shows that the worth action reacts
// to the last.
TEST_F(PickItemPoolTest, DropPickAndCollectSetTheirFlagsRaiseTheirEventsAndDriveTheActions) {
    const auto item = Hivekit::Pools::KivPool::Get<PickItem>("Coin");
    ASSERT_TRUE(item);
    const auto sparkle = item->GetComponentInChildren<Platform::ParticleSystem>();
    ASSERT_TRUE(sparkle);
    int dropped = 0;
    int picked = 0;
    item->EventDrop.Add([&](PickItem&) { ++dropped; });
    item->EventPick.Add([&](PickItem&) { ++picked; });
    // Flags and timer start with stale values, as on a reused item, so the checks after Drop prove
    // a reset rather than initial values.
    item->isPicked = item->isCollected = true;
    item->timer = 3.0f;

    item->Drop({1, 2, 3});
    EXPECT_EQ(item->Position(), Platform::Vector3(1, 2, 3));
    // Drop shrinks the visual to nothing, although its template scale is 2. The isDroped flag is
    // still false at this moment too, so code that runs directly after Drop cannot use it to tell
    // that the item was dropped.
    EXPECT_EQ(item->visual->localScale(), Platform::Vector3(0.0f));
    EXPECT_FALSE(item->isPicked || item->isDroped || item->isCollected);
    EXPECT_EQ(item->timer, 0.0f);
    EXPECT_EQ(dropped, 1);
    EXPECT_TRUE(sparkle->isPlaying()); // cleared, then played

    item->Pick();
    EXPECT_TRUE(item->isPicked);
    EXPECT_EQ(picked, 1);
    EXPECT_FALSE(sparkle->isPlaying()); // cleared, then stopped

    // The items are replaced just before collecting, and Collect hands them over in list order: 2
    // Wood and then 1 Stone, each raising its add event followed by its changed event.
    item->GetComponent<WorthAction>()->items = {{Resource("Wood"), 2}, {Resource("Stone"), 1}};
    const auto inventory = MakeInventory();
    item->Collect(*inventory);
    EXPECT_TRUE(item->isCollected);
    EXPECT_EQ(log, (std::vector<std::string>{"add Wood 2", "changed Wood 2", "add Stone 1", "changed Stone 1"}));
}

} // namespace
} // namespace Zumbrat
