#pragma once
// InstantEffectSystem: counts playing effects down by the scaled frame time, stops them when
// their time has run out, and returns stopped ones to their pool.
#include "Scripts/Components/Feedback/InstantEffect.h"

#include "Libraries/Hivekit/Core/KivSimpleSystem.h"
#include "Libraries/Hivekit/Pools/KivPoolable.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Time.h"

namespace Zumbrat {

class InstantEffectSystem final
    : public Hivekit::Core::KivSimpleSystem<InstantEffect, Hivekit::Pools::KivPoolable> {
protected:
    void UpdateNode(const Platform::Ref<InstantEffect>& aEffect,
                    const Platform::Ref<Hivekit::Pools::KivPoolable>& aPoolable) override {
        if (!aEffect) return;
        if (aEffect->IsPlaying()) {
            aEffect->SetDuration(aEffect->Duration() - Platform::Time::deltaTime());
            if (aEffect->Duration() <= 0.0f) aEffect->Stop();
        }
        if (aEffect->IsStopped()) {
            aEffect->SetIsStopped(false);
            if (aPoolable) aPoolable->ReturnToPool();
        }
    }
};

} // namespace Zumbrat
