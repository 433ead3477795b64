/*
 * Links the shoot button to a held flag and keeps the button's picture in step with that flag. The
 * press and release handlers change only the flag, and the next Update picks the sprite, so
 * sprites are changed in one place. The rest are small effects on the HUD's optional parts.
 */
#include "Scripts/UI/Views/GamePlayView.h"

#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "Scripts/Components/Feedback/InstantSound.h"
#include "Scripts/UI/Components/CustomUIButton.h"
#include "Scripts/UI/Components/MovingTextSpawner.h"

namespace Zumbrat {

void GamePlayView::Awake() {
    SetPanel(GameView, false);
    SetPanel(BossPrepare, false);
    SetPanel(BossView, false);
}

void GamePlayView::OnEnable() {
    // Without a shoot button nothing is added and the flag stays false, so OnDisable then has
    // nothing to undo.
    if (!ShootButton || _handlersAdded) return;
    ShootButton->onClick().AddListener(this, &GamePlayView::ShootPressed);
    ShootButton->onUp().AddListener(this, &GamePlayView::ShootReleased);
    _handlersAdded = true;
}

void GamePlayView::OnDisable() {
    if (!_handlersAdded) return;
    if (ShootButton) {
        ShootButton->onClick().RemoveListener(this, &GamePlayView::ShootPressed);
        ShootButton->onUp().RemoveListener(this, &GamePlayView::ShootReleased);
    }
    _handlersAdded = false;
}

void GamePlayView::Update() {
    // _imageAdded records which picture was set last, so the sprite is written only on a change. A
    // press and release that both fall between two Updates never show the pressed picture.
    if (_shootClicked && !_imageAdded) {
        if (ShootButtonImage) ShootButtonImage->setSprite(PressSprite);
        _imageAdded = true;
    } else if (!_shootClicked && _imageAdded) {
        if (ShootButtonImage) ShootButtonImage->setSprite(NormalSprite);
        _imageAdded = false;
    }
}

void GamePlayView::PlayRestart() {
    // Counted before the checks, so Restarts() goes up even when there is no boss panel to
    // animate.
    ++_restarts;
    if (!BossView) return;
    const auto rect = BossView->GetComponent<Platform::UI::RectTransform>();
    if (!rect) return;
    // The jump to 1.15 must come before the tween, whose getter reads the current scale as its
    // starting value.
    rect->setLocalScale(Platform::Vector3(1.15f));
    Platform::Tweens::To<float>([rect] { return rect ? rect->localScale().x : 1.0f; },
                                [rect](float aScale) {
                                    if (rect) rect->setLocalScale(Platform::Vector3(aScale));
                                },
                                1.0f, 0.25f)
        .SetLink(BossView);
}

void GamePlayView::SpawnPopupText(float aCount) {
    if (MovingTextSpawner_) MovingTextSpawner_->Spawn(aCount);
}

void GamePlayView::ResetSlider() {
    if (Slider) Slider->setValue(0.0f);
}

void GamePlayView::ShootPressed() {
    // The flag is set before the event, so OnShoot listeners already see ShootClicked() as true,
    // and a listener that calls ResetShootClicked has the last word.
    _shootClicked = true;
    OnShoot();
}

void GamePlayView::ShootReleased() { _shootClicked = false; }

} // namespace Zumbrat
