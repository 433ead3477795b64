#pragma once
// Applies the bought upgrades. Until upgrades can be bought it only does the part of its
// finished-load handler that the level flow needs: it writes the level timer's base time and
// lifts the transition cover once each level has loaded.
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"

#include <tuple>

namespace Zumbrat {

class LevelManager;

class UpgardeSkillsService final : public Hivekit::Core::ISystem {
public:
    Platform::Ref<Zumbrat::LevelManager> LevelManager_;
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectField(&UpgardeSkillsService::LevelManager_)};

    void AddedToEngine() override;
    void RemovedFromEngine() override;

private:
    void Upgrade();
    // The level timer's time: the game's configured base (time upgrades are not bought yet).
    void SetTime();
};

} // namespace Zumbrat
