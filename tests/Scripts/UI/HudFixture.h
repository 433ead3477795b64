#pragma once
// The stick and the HUD on a 1280 x 720 overlay canvas, made from their shipped templates by
// their controllers, without the rest of the game: a sleeping Game (its object inactive) and a
// level manager answer the controllers' injection. Pointers go through the UI's event system
// and frames are the engine's, then the framework's per-frame phase (delayed calls).
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Libraries/Hivekit/Inject/KivInjectContainer.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UiFactory.h"
#include "Scripts/Core/Game.h"
#include "Scripts/Core/GameTypes.h"
#include "Scripts/Core/LevelManager.h"
#include "Scripts/Systems/Menu.h"
#include "Scripts/UI/Controllers/GamePlayViewController.h"
#include "Scripts/UI/Controllers/TouchStickController.h"
#include "Scripts/UI/Views/UIRoot.h"
#include "Support/StaticsFixture.h"

#include <memory>

namespace HudKit {

constexpr float kFrame = 1.0f / 64.0f;

class HudFixture : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Zumbrat::RegisterGameTypes();
        Platform::UI::Canvas::SetScreenSize({1280.0f, 720.0f});
        canvas = Platform::UI::UiFactory::CreateOverlayCanvas("Canvas", {1280.0f, 720.0f}, 0.5f);
        auto sleeping = Platform::GameObject::Create("Sleeping Game");
        sleeping->SetActive(false);
        game = sleeping->AddComponent<Zumbrat::Game>();
        game->UiRoot = canvas->gameObject().AddComponent<Zumbrat::UIRoot>();
        levelManager = sleeping->AddComponent<Zumbrat::LevelManager>();
        auto container = std::make_shared<Hivekit::Inject::KivInjectContainer>();
        container->RegisterSingleton(game);
        container->RegisterSingleton(levelManager);
        Hivekit::Inject::KivInject::SetInjector(container);

        menu = Hivekit::Core::KivEngine::Add<Zumbrat::Menu>(1);
        stick = menu->Create<Zumbrat::TouchStickController>();
        hud = menu->Create<Zumbrat::GamePlayViewController>();
    }

    static void Frame(float aDelta = kFrame) {
        Platform::PlayerLoop::RunFrame(aDelta);
        Hivekit::Core::KivEngine::Execute();
    }
    static void Frames(int aCount, float aDelta = kFrame) {
        for (int i = 0; i < aCount; ++i) Frame(aDelta);
    }

    // Pointer events, dispatched at once.
    static void Down(Platform::Vector2 aAt, int aId = 0,
                     Platform::UI::PointerButton aButton = Platform::UI::PointerButton::Left) {
        Platform::UI::EventSystem::PointerDown(aId, aAt, aButton);
        Platform::UI::EventSystem::ProcessQueued();
    }
    static void Move(Platform::Vector2 aTo, int aId = 0) {
        Platform::UI::EventSystem::PointerMove(aId, aTo);
        Platform::UI::EventSystem::ProcessQueued();
    }
    static void Up(Platform::Vector2 aAt, int aId = 0, Platform::UI::PointerButton aButton = Platform::UI::PointerButton::Left) {
        Platform::UI::EventSystem::PointerUp(aId, aAt, aButton);
        Platform::UI::EventSystem::ProcessQueued();
    }

    // The screen point at the centre of a rect.
    static Platform::Vector2 CentreOf(const Platform::UI::RectTransform& aRect) {
        std::array<Platform::Vector3, 4> corners{};
        aRect.GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    Platform::Ref<Platform::UI::Canvas> canvas;
    Platform::Ref<Zumbrat::Game> game;
    Platform::Ref<Zumbrat::LevelManager> levelManager;
    std::shared_ptr<Zumbrat::Menu> menu;
    std::shared_ptr<Zumbrat::TouchStickController> stick;
    std::shared_ptr<Zumbrat::GamePlayViewController> hud;
};

} // namespace HudKit
