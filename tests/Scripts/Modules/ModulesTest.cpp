/*
 * Exercises the focus, currency and location modules and the inventory loader through their public
 * calls. The modules are components, so a test first places them on a game object of their own.
 * Balances live in the save box that the loader keeps in memory, while inventories are written to
 * the player prefs as JSON text. Events are checked by a running count, so a missing event and a
 * doubled one both fail.
 */
#include "Platform/Prefs/PlayerPrefs.h"
#include "Platform/Scene/ApplicationMessages.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Window/WindowEvent.h"
#include "Scripts/Data/InventoryLoader.h"
#include "Scripts/Data/SaveBox.h"
#include "Scripts/Data/SaveBoxLoader.h"
#include "Scripts/Modules/ApplicationFocusModule.h"
#include "Scripts/Modules/CurrencyModule.h"
#include "Scripts/Modules/LocationModule.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

namespace Zumbrat {
namespace {

class ModulesTest : public TestSupport::StaticsFixture {
protected:
    // The base fixture is set up first and torn down last, so both resets of the save box happen
    // while it is in force.
    void SetUp() override {
        StaticsFixture::SetUp();
        // The loader hands out the same box on each call, so balances left by one test would
        // otherwise be the starting values of the next.
        SaveBoxLoader::Reset();
    }
    void TearDown() override {
        SaveBoxLoader::Reset();
        StaticsFixture::TearDown();
    }

    template <class T>
    Platform::Ref<T> Place() {
        // A new object on each call, so two modules of the same type in one test stay separate.
        return Platform::GameObject::Create("Modules")->AddComponent<T>();
    }
};

TEST_F(ModulesTest, FocusChangesAreRaisedOncePerChange) {
    const auto focus = Place<ApplicationFocusModule>();
    int raised = 0;
    focus->EventFocusChanged.Add([&] { ++raised; });
    EXPECT_TRUE(focus->IsFocused());
    focus->OnApplicationFocus(true); // no change
    // Pause is the inverse of focus: true means unfocused. Both callbacks drive the one flag,
    // which is why the focus loss that follows is no change.
    focus->OnApplicationPause(true);
    EXPECT_FALSE(focus->IsFocused());
    focus->OnApplicationFocus(false); // already unfocused
    focus->OnApplicationPause(false);
    EXPECT_TRUE(focus->IsFocused());
    EXPECT_EQ(raised, 2);
}

// The window's events as the program hands them on each frame.
TEST_F(ModulesTest, TheWindowsFocusAndBackgroundEventsReachEveryEnabledModule) {
    using Platform::WindowEventType;
    const auto focus = Place<ApplicationFocusModule>();
    const auto idle = Place<ApplicationFocusModule>();
    idle->setEnabled(false); // a disabled module hears nothing
    int raised = 0;
    focus->EventFocusChanged.Add([&] { ++raised; });
    struct Step {
        WindowEventType event;
        bool focusedAfter;
        int raisedAfter;
    };
    // The counts are running totals. Entering the background makes 1 and the focus loss after it
    // adds nothing, as the module is already unfocused; coming back works the same way and stops
    // at 2. The last steps show that focus events also count on their own and that a resize
    // changes nothing.
    const Step steps[] = {
        {WindowEventType::EnterBackground, false, 1}, {WindowEventType::FocusLost, false, 1},
        {WindowEventType::EnterForeground, true, 2},  {WindowEventType::FocusGained, true, 2},
        {WindowEventType::FocusLost, false, 3},       {WindowEventType::Resized, false, 3},
        {WindowEventType::FocusGained, true, 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.event));
        const Platform::WindowEvent event = Platform::WindowEvent::Simple(step.event);
        // Events go out one at a time, so the state can be checked after each of them.
        Platform::ApplicationMessages::Dispatch(std::span(&event, 1));
        EXPECT_EQ(focus->IsFocused(), step.focusedAfter);
        EXPECT_EQ(raised, step.raisedAfter);
        EXPECT_TRUE(idle->IsFocused());
    }
}

TEST_F(ModulesTest, CurrencyTable) {
    const auto currency = Place<CurrencyModule>();
    int raised = 0;
    currency->EventCurrencyChanged.Add([&] { ++raised; });
    // Load returns the cached box by reference, so this sets the starting balances without raising
    // an event.
    SaveBoxLoader::Load().coins = 30;
    SaveBoxLoader::Load().gears = 4;

    // 30 - 50 would be -20; the balance stops at 0 and the removal still counts as one change.
    currency->Remove(CurrencyKind::Coin, 50); // floored at 0
    EXPECT_EQ(currency->GetCurrent(CurrencyKind::Coin), 0);
    EXPECT_EQ(raised, 1);
    // Amounts of zero or less are ignored by Add: no balance moves and no event is raised.
    currency->Add(CurrencyKind::Coin, 0);
    currency->Add(CurrencyKind::Coin, -5);
    EXPECT_EQ(currency->GetCurrent(CurrencyKind::Coin), 0);
    EXPECT_EQ(raised, 1);
    currency->Add(CurrencyKind::Bolt, 3); // no balance, but a change is reported
    EXPECT_EQ(currency->GetCurrent(CurrencyKind::Bolt), 0);
    EXPECT_EQ(raised, 2);
    const std::vector<Worth> worths{{CurrencyKind::Coin, 10}, {CurrencyKind::Gear, 2}, {CurrencyKind::Coin, -1}};
    // The entry of -1 is skipped, so coins go 0 + 10 = 10 and gears 4 + 2 = 6. Had it been
    // applied, coins would be 9.
    currency->Add(worths); // one event for the list
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(SaveBoxLoader::Load().coins, 10);
    EXPECT_EQ(SaveBoxLoader::Load().gears, 6);

    // An empty price can be paid, and a balance equal to the price is enough. A bolt has no
    // balance, so even a price of 0 bolts fails. In a list each entry must be covered: 6 gears are
    // there, 99 coins are not.
    EXPECT_TRUE(currency->Check(std::vector<Worth>{}));
    EXPECT_TRUE(currency->Check(Worth{CurrencyKind::Coin, 10}));
    EXPECT_FALSE(currency->Check(Worth{CurrencyKind::Coin, 11}));
    EXPECT_FALSE(currency->Check(Worth{CurrencyKind::Bolt, 0}));
    EXPECT_FALSE(currency->Check(std::vector<Worth>{{CurrencyKind::Gear, 6}, {CurrencyKind::Coin, 99}}));
    // Only the cached box changed: the store still has no coins.
    EXPECT_FALSE(Platform::PlayerPrefs::HasKey("coins"));
}

TEST_F(ModulesTest, LocationOutsideTheListIsTheDefault) {
    const auto module = Place<LocationModule>();
    module->defaultLocation = Platform::Ref<Location>(std::make_shared<Location>());
    // With a single entry, index 0 is the only valid one; -1 and 1 test both sides of the range.
    module->locations = {Platform::Ref<Location>(std::make_shared<Location>())};
    EXPECT_EQ(module->Get(0), module->locations[0]);
    EXPECT_EQ(module->Get(-1), module->defaultLocation);
    EXPECT_EQ(module->Get(1), module->defaultLocation);
}

TEST_F(ModulesTest, InventoryRoundTripsThroughTheStore) {
    // An id that was never saved gives an empty model that carries the requested id.
    const InventoryModel fresh = InventoryLoader::Load("chest");
    EXPECT_EQ(fresh.id, "chest");
    EXPECT_TRUE(fresh.records.empty());
    InventoryLoader::Save({"chest", {{"Apple", 3}, {"Gear", 1}}});
    // The whole text is compared, so the key prefix, the field names and their order are all fixed
    // by this test.
    EXPECT_EQ(Platform::PlayerPrefs::GetString("Inv_chest"),
              R"({"id":"chest","records":[{"description":"Apple","quantity":3},{"description":"Gear","quantity":1}]})");
    const InventoryModel loaded = InventoryLoader::Load("chest");
    // Stops the test here on a wrong count, since the lines below index into the records.
    ASSERT_EQ(loaded.records.size(), 2u);
    EXPECT_EQ(loaded.records[0].description, "Apple");
    EXPECT_EQ(loaded.records[1].quantity, 1);
}

TEST_F(ModulesTest, DamagedInventoryTextGivesAnEmptyModelAndAWarning) {
    // The text breaks off inside the records array and cannot be parsed. The loader must not
    // throw: it returns a usable model and logs exactly one warning.
    Platform::PlayerPrefs::SetString("Inv_chest", "{\"id\": \"chest\", \"records\": [");
    const InventoryModel loaded = InventoryLoader::Load("chest");
    EXPECT_EQ(loaded.id, "chest");
    EXPECT_TRUE(loaded.records.empty());
    EXPECT_EQ(Messages(Platform::LogType::Warning).size(), 1u);
}

} // namespace
} // namespace Zumbrat
