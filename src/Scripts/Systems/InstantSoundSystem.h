#pragma once
// InstantSoundSystem: counts playing sounds down by the scaled frame time, stops them when
// their clip has run out, and returns stopped ones to their pool (a stop made by a caller is
// returned on the next frame).
#include "Scripts/Components/Feedback/InstantSound.h"

#include "Libraries/Hivekit/Core/KivSimpleSystem.h"
#include "Libraries/Hivekit/Pools/KivPoolable.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Time.h"

namespace Zumbrat {

class InstantSoundSystem final : public Hivekit::Core::KivSimpleSystem<InstantSound, Hivekit::Pools::KivPoolable> {
protected:
    void UpdateNode(const Platform::Ref<InstantSound>& aSound,
                    const Platform::Ref<Hivekit::Pools::KivPoolable>& aPoolable) override {
        if (!aSound) return;
        if (aSound->IsPlaying()) {
            aSound->SetDuration(aSound->Duration() - Platform::Time::deltaTime());
            if (aSound->Duration() <= 0.0f) aSound->Stop();
        }
        if (aSound->IsStopped()) {
            aSound->SetIsStopped(false);
            if (aPoolable) aPoolable->ReturnToPool();
        }
    }
};

} // namespace Zumbrat
