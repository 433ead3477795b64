// The screen framework in the real start scene: the seven views under the canvas root in the
// order of their controllers, which of them are up at start, the entities of the lobby and the
// HUD, the cover's Show and Hide (at once, and never reporting completion) and the look-ups.
#include "Scripts/Core/GameStartupKit.h"

#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/UI/Controllers/CompleteViewController.h"
#include "Scripts/UI/Controllers/GamePlayViewController.h"
#include "Scripts/UI/Controllers/LobbyViewController.h"
#include "Scripts/UI/Controllers/SettingsViewController.h"
#include "Scripts/UI/Controllers/TouchStickController.h"
#include "Scripts/UI/Controllers/TransitionController.h"
#include "Scripts/UI/Controllers/WalletViewController.h"
#include "Scripts/UI/Views/LobbyView/LobbyView.h"
#include "Scripts/UI/Views/GamePlayView.h"
#include "Scripts/UI/Views/TransitionView.h"
#include "Scripts/UI/Views/UIRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using GameStartupKit::GameFixture;

namespace {

class ScreenFrameworkTest : public GameFixture {
protected:
    // The scene has to be loaded before its menu is asked for. The fatal assertion keeps the test
    // bodies, which use the menu unchecked, from running without one.
    void SetUp() override {
        GameFixture::SetUp();
        LoadStartScene();
        menu = Menu();
        ASSERT_TRUE(menu);
    }

    std::shared_ptr<Zumbrat::Menu> menu;
};

TEST_F(ScreenFrameworkTest, TheSevenViewsLieUnderTheCanvasInCreationOrderWithOnlyTheWalletAndTheCoverUp) {
    const Platform::Transform& canvas = Game()->UiRoot->transform();
    std::vector<std::string> names;
    std::vector<bool> active;
    // Both lists are filled in sibling order, so an index means the same view in each.
    for (std::size_t i = 0; i < canvas.childCount(); ++i) {
        names.push_back(canvas.GetChild(i).gameObject().name());
        active.push_back(canvas.GetChild(i).gameObject().activeSelf());
    }
    // Comparing whole lists also fixes the count: an extra or missing child under the canvas fails
    // here.
    EXPECT_EQ(names, (std::vector<std::string>{"TouchStickView", "LobbyView", "SettingsView", "GamePlayView", "CompleteView",
                                               "WalletView", "TransitionView"}));
    EXPECT_EQ(active, (std::vector<bool>{false, false, false, false, false, true, true}));
}

TEST_F(ScreenFrameworkTest, TheLobbyAndTheHudJoinTheEngine) {
    const auto lobby = menu->Get<Zumbrat::LobbyViewController>()->View();
    const auto hud = menu->Get<Zumbrat::GamePlayViewController>()->View();
    // Fatal checks, because both views are dereferenced right after.
    ASSERT_TRUE(lobby);
    ASSERT_TRUE(hud);
    EXPECT_TRUE(lobby->GetComponent<Hivekit::Core::KivEntity>()->IsAddedToEngine());
    EXPECT_TRUE(hud->GetComponent<Hivekit::Core::KivEntity>()->IsAddedToEngine());
}

TEST_F(ScreenFrameworkTest, TheCoverGoesUpAndDownAtOnceAndNeverReportsCompletion) {
    const auto cover = menu->Get<Zumbrat::TransitionController>();
    // One counter serves show and hide together, since neither may report anything.
    int events = 0;
    int callbacks = 0;
    cover->EventShowComplete.Add([&] { ++events; });
    cover->EventHideComplete.Add([&] { ++events; });
    cover->OnShowComplete([&] { ++callbacks; }).OnHideComplete([&] { ++callbacks; });

    // The cover is up at start, so the first call takes it down and the second meets a cover that
    // is already hidden and has to leave it so.
    cover->Hide();
    cover->Hide();
    EXPECT_FALSE(cover->IsVisible());
    cover->Show(5.0f);
    EXPECT_TRUE(cover->IsVisible()) << "the delay is not waited for";
    cover->Hide();
    // The condition never holds, so the run goes on to its limit of 20. A completion put off to a
    // later frame would thus be counted before the checks.
    RunUntil([] { return false; }, 20);
    EXPECT_FALSE(cover->IsVisible());
    EXPECT_EQ(events, 0);
    EXPECT_EQ(callbacks, 0);

    // The cover's preloader is on the template, so asking for it does not break.
    EXPECT_TRUE(cover->View()->preloader);
    // Only the difference matters, so breaks counted earlier, such as while the scene loaded, do
    // not disturb the check.
    const auto breaks = Platform::Debug::BreakCount();
    cover->ShowPreloader(true).ShowPreloaderImmediately(false);
    EXPECT_EQ(Platform::Debug::BreakCount(), breaks);
}

TEST_F(ScreenFrameworkTest, ControllersAreFoundByTypeOnly) {
    EXPECT_TRUE(menu->ContainsController<Zumbrat::WalletViewController>());
    // Every controller matches the interface, so the answer shows the search order: the touch
    // stick comes first, as its view does under the canvas.
    EXPECT_EQ(menu->GetController<Zumbrat::IController>(), menu->GetController<Zumbrat::TouchStickController>())
        << "the first controller is the first match of the interface";
    // After the removal a look-up by the same type has to answer with null, not with another
    // controller.
    menu->DestroyController<Zumbrat::SettingsViewController>();
    EXPECT_FALSE(menu->ContainsController<Zumbrat::SettingsViewController>());
    EXPECT_EQ(menu->GetController<Zumbrat::SettingsViewController>(), nullptr);
}

TEST_F(ScreenFrameworkTest, RemovingTheCoverDestroysItsObject) {
    const auto cover = menu->Get<Zumbrat::TransitionController>();
    // Taken while the controller still leads to its view. The reference does not keep the object
    // alive: it turns false once the object is destroyed, which the last check relies on.
    const Platform::Ref<Platform::GameObject> object = cover->View()->gameObjectRef();
    menu->DestroyController<Zumbrat::TransitionController>();
    // One frame runs before the check, so the destruction may finish during the frame and need not
    // be complete when DestroyController returns.
    RunUntil([] { return false; }, 1);
    EXPECT_FALSE(object);
}

} // namespace
