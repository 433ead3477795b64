/*
 * Puts service tests on top of two local SDK objects, one for analytics and one for social, that
 * are installed before a test creates its service component. A test sets the behaviour of those
 * objects, creates the component with Create, moves time on with RunFrames and then reads the
 * results from the SDKs or from the captured log through Count and IndexOf.
 */
#pragma once
// Service components on a scene object of their own, over local SDKs the test controls.
#include "Libraries/FenwoldGames/Sdk/LocalAnalyticsSdk.h"
#include "Libraries/FenwoldGames/Sdk/LocalSocialSdk.h"
#include "Libraries/FenwoldGames/Sdk/ServiceSdks.h"
#include "Libraries/FenwoldGames/ServiceTypes.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Support/StaticsFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ServicesTest {

class ServicesFixture : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        A::verbosity = Verbosity::Verbose;
        Zumbrat::RegisterServiceTypes();
        analytics = std::make_shared<Zumbrat::LocalAnalyticsSdk>();
        social = std::make_shared<Zumbrat::LocalSocialSdk>();
        // The fixture keeps its own pointers to the installed SDKs, so a test can still steer
        // them, for example by holding back completion.
        Zumbrat::ServiceSdks::Install(analytics, social);
    }
    void TearDown() override {
        analytics.reset();
        social.reset();
        StaticsFixture::TearDown();
    }

    template <class T>
    static Platform::Ref<T> Create(const char* aName = "Services") {
        return Platform::GameObject::Create(aName)->AddComponent<T>();
    }

    // A frame lasts a sixtieth of a second, so 1000 frames cover about 16.7 seconds.
    static void RunFrames(int aCount) { Platform::PlayerLoop::RunFrames(aCount, 1.0 / 60.0); }

    // Messages containing aText, in order.
    int Count(const std::string& aText) const {
        const auto all = AllMessages();
        return static_cast<int>(
            std::count_if(all.begin(), all.end(), [&](const std::string& m) { return m.find(aText) != std::string::npos; }));
    }
    // Gives the position of the first match at or after aFrom, or -1 if there is none or aFrom
    // lies past the end.
    int IndexOf(const std::string& aText, int aFrom = 0) const {
        const auto all = AllMessages();
        for (std::size_t i = static_cast<std::size_t>(aFrom); i < all.size(); ++i)
            if (all[i].find(aText) != std::string::npos) return static_cast<int>(i);
        return -1;
    }

    std::shared_ptr<Zumbrat::LocalAnalyticsSdk> analytics;
    std::shared_ptr<Zumbrat::LocalSocialSdk> social;
};

} // namespace ServicesTest
