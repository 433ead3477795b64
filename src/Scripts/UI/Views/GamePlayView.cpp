#include "Scripts/UI/Views/GamePlayView.h"

#include "Scripts/Components/Feedback/InstantSound.h"

namespace Zumbrat {

void GamePlayView::Awake() {
    SetPanel(GameView, false);
    SetPanel(BossPrepare, false);
    SetPanel(BossView, false);
}

} // namespace Zumbrat
