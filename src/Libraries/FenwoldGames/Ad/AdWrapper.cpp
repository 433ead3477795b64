/*
 * Sets up the ad layer and keeps its shared state in one AdState per context, which the static and
 * instance methods reach through State(). Awake publishes the component, copies the delay
 * settings, builds the units and raises the ready event last. Settings loads the asset on demand,
 * and the Track overloads and key getters go through it, so any of them can trigger that load.
 */
#include "Libraries/FenwoldGames/Ad/AdWrapper.h"

#include "Libraries/FenwoldGames/Stats/StatsWrapper.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/Context.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Loading/Resources.h"
#include "Platform/Text/Format.h"

#include <exception>

namespace Zumbrat {

namespace {

constexpr const char* kSender = "[AdWrapper]";

// The asset's own defaults, for a build whose asset is missing.
constexpr bool kDefaultIsUseDelay = false;
constexpr float kDefaultDelay = 25.0f;

// The component is held weakly, so this state does not keep it alive. The units and isReady belong
// to the context and remain after the component is destroyed, when Current already returns none.
struct AdState {
    bool isReady = false;
    Platform::WeakRef<AdWrapper> instance;
    std::shared_ptr<AdBanner> banner;
    std::shared_ptr<AdRewarded> rewarded;
    std::shared_ptr<AdInterstitial> interstitial;
    Platform::Ref<AdSettings> settings;
    bool isUseDelayBetweenInterstitials = kDefaultIsUseDelay;
    float delayBetweenInterstitials = kDefaultDelay;
    Platform::Event<> eventReady;
};

AdState& State() { return Platform::Context::Current().Get<AdState>(); }

} // namespace

void AdWrapper::Awake() {
    AdState& state = State();
    const Platform::WeakRef<AdWrapper> self(Platform::RefTo(this));
    // Set before the units exist, so their constructors can already reach Current. For the same
    // reason a true IsReady does not prove that the units are built; EventReady marks that point.
    state.instance = self;
    state.isReady = true;

    // Without the asset the units are still made: every rewarded offer asks the rewarded unit.
    const Platform::Ref<AdSettings> settings = Settings();
    // These are copies: a later SetSettings does not change them, and their own setters do not
    // write back to the asset.
    state.isUseDelayBetweenInterstitials = settings ? settings->isUseDelayBetweenInterstitials : kDefaultIsUseDelay;
    state.delayBetweenInterstitials = settings ? settings->delayBetweenInterstitials : kDefaultDelay;

    // Fresh units replace any that were set earlier, along with the callbacks stored on those.
    state.interstitial = std::make_shared<AdInterstitial>(self);
    state.rewarded = std::make_shared<AdRewarded>(self);
    state.banner = std::make_shared<AdBanner>(self);
    state.banner->Show();
    // Last, so that handlers find all three units in place and the banner already asked to show.
    state.eventReady.Invoke();
}

void AdWrapper::OnApplicationPause(bool aPaused) {
    EventPause.Invoke(aPaused);
    A::Verbose(Platform::Format("Application Pause: {0}", aPaused), kSender);
}

void AdWrapper::ApplicationPaused(bool aPaused) {
    // The locked reference keeps the component alive until its pause handlers have returned.
    if (const Platform::Ref<AdWrapper> wrapper = Current()) wrapper->OnApplicationPause(aPaused);
}

AdRewarded* AdWrapper::Rewarded() {
    AdRewarded* unit = State().rewarded.get();
    // A::Assert takes the failing condition, the reverse of the standard assert. The returned
    // pointer does not own the unit and is good only until SetRewarded or another Awake replaces
    // it.
    A::Assert(unit == nullptr, "Rewarded not initialized!", kSender);
    return unit;
}

AdBanner* AdWrapper::Banner() {
    AdBanner* unit = State().banner.get();
    A::Assert(unit == nullptr, "Banner not initialized!", kSender);
    return unit;
}

AdInterstitial* AdWrapper::Interstitial() {
    AdInterstitial* unit = State().interstitial.get();
    A::Assert(unit == nullptr, "Interstitial not initialized!", kSender);
    return unit;
}

void AdWrapper::SetRewarded(std::shared_ptr<AdRewarded> aUnit) { State().rewarded = std::move(aUnit); }
void AdWrapper::SetBanner(std::shared_ptr<AdBanner> aUnit) { State().banner = std::move(aUnit); }
void AdWrapper::SetInterstitial(std::shared_ptr<AdInterstitial> aUnit) { State().interstitial = std::move(aUnit); }

Platform::Event<>& AdWrapper::EventReady() { return State().eventReady; }

Platform::Ref<AdSettings> AdWrapper::Settings() {
    AdState& state = State();
    // Only a successful load is kept. After a failure the next call tries again and logs again,
    // including calls that come through Track or a key getter.
    if (!state.settings) {
        try {
            state.settings = Platform::Resources::Load<AdSettings>(SettingsPath);
        } catch (const std::exception& error) {
            A::Error(Platform::Format("Error getting Settings: {0}", error.what()), kSender);
        }
    }
    A::Assert(!state.settings, "Can't load AdSettings!", kSender);
    return state.settings;
}

// Replaces the cached asset; passing null makes the next Settings call load it again.
void AdWrapper::SetSettings(Platform::Ref<AdSettings> aSettings) { State().settings = std::move(aSettings); }

Platform::Ref<AdWrapper> AdWrapper::Current() { return State().instance.Lock(); }

bool AdWrapper::IsReady() {
    const bool ready = State().isReady;
    if (!ready) A::Warning("Not ready yet!", kSender);
    return ready;
}

bool AdWrapper::IsUseDelayBetweenInterstitials() { return State().isUseDelayBetweenInterstitials; }
void AdWrapper::SetIsUseDelayBetweenInterstitials(bool aValue) { State().isUseDelayBetweenInterstitials = aValue; }
float AdWrapper::DelayBetweenInterstitials() { return State().delayBetweenInterstitials; }
void AdWrapper::SetDelayBetweenInterstitials(float aSeconds) { State().delayBetweenInterstitials = aSeconds; }

void AdWrapper::Track(AdId aId) {
    const Platform::Ref<AdSettings> settings = Settings();
    // Without settings nothing is sent, although trackStats defaults to true in the asset.
    if (settings && settings->trackStats) StatsWrapper::Track(aId);
}

void AdWrapper::Track(AdId aId, std::string_view aKey, std::string_view aValue) {
    const Platform::Ref<AdSettings> settings = Settings();
    if (settings && settings->trackStats)
        StatsWrapper::Track(aId, std::vector<StatsWrapper::Property>{{std::string(aKey), std::string(aValue)}});
}

// Both details travel as text: code 3 at place "Shop" becomes the properties code = "3" and place
// = "Shop".
void AdWrapper::Track(AdId aId, int aCode, std::string_view aPlaceName) {
    const Platform::Ref<AdSettings> settings = Settings();
    if (settings && settings->trackStats)
        StatsWrapper::Track(aId,
                            std::vector<StatsWrapper::Property>{{"code", Platform::Format("{0}", aCode)},
                                                                {"place", std::string(aPlaceName)}});
}

std::string AdWrapper::BannerKey() const {
    const Platform::Ref<AdSettings> settings = Settings();
    return settings ? settings->android.banner : std::string();
}
std::string AdWrapper::InterstitialKey() const {
    const Platform::Ref<AdSettings> settings = Settings();
    return settings ? settings->android.interstitial : std::string();
}
std::string AdWrapper::RewardedKey() const {
    const Platform::Ref<AdSettings> settings = Settings();
    return settings ? settings->android.rewarded : std::string();
}

} // namespace Zumbrat
