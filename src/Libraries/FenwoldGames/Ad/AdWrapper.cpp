#include "Libraries/FenwoldGames/Ad/AdWrapper.h"

#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/Context.h"
#include "Platform/Resources/Resources.h"

namespace Zumbrat {

namespace {

struct AdState {
    Platform::Ref<AdSettings> settings;
    bool isUseDelayBetweenInterstitials = false;
    float delayBetweenInterstitials = 25.0f;
};

AdState& State() { return Platform::Context::Current().Get<AdState>(); }

} // namespace

void AdWrapper::Awake() {
    const Platform::Ref<AdSettings> settings = Settings();
    if (!settings) return;
    State().isUseDelayBetweenInterstitials = settings->isUseDelayBetweenInterstitials;
    State().delayBetweenInterstitials = settings->delayBetweenInterstitials;
}

Platform::Ref<AdSettings> AdWrapper::Settings() {
    AdState& state = State();
    if (!state.settings) state.settings = Platform::Resources::Load<AdSettings>(SettingsPath);
    A::Assert(!state.settings, "Can't load AdSettings!", "[AdWrapper]");
    return state.settings;
}

bool AdWrapper::IsUseDelayBetweenInterstitials() { return State().isUseDelayBetweenInterstitials; }
void AdWrapper::SetIsUseDelayBetweenInterstitials(bool aValue) { State().isUseDelayBetweenInterstitials = aValue; }
float AdWrapper::DelayBetweenInterstitials() { return State().delayBetweenInterstitials; }
void AdWrapper::SetDelayBetweenInterstitials(float aSeconds) { State().delayBetweenInterstitials = aSeconds; }

} // namespace Zumbrat
