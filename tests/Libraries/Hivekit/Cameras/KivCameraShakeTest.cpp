/*
 * Checks how a shake component keeps the static list of enabled shakes and the static current
 * shake up to date as it is switched on and off. Enabling appends it to the list, makes it current
 * and looks for a camera if it has none: first on its own object, then the main camera. Disabling
 * takes it off the list but leaves the current shake alone.
 */
#include "Libraries/Hivekit/Cameras/KivCameraShake.h"
#include "Platform/Render/Camera.h"
#include "Platform/Scene/GameObject.h"
#include "Support/StaticsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Hivekit::Cameras::KivCameraShake;
using Platform::Camera;
using Platform::GameObject;
using Platform::Ref;

class KivCameraShakeTest : public TestSupport::StaticsFixture {};

TEST_F(KivCameraShakeTest, EnableJoinsTheListAndBecomesCurrentDisableLeaves) {
    auto object = GameObject::Create("Main Camera");
    auto camera = object->AddComponent<Camera>();
    // Added after the camera, because the shake looks for its camera as soon as it is added and
    // enabled.
    auto first = object->AddComponent<KivCameraShake>();
    auto second = GameObject::Create("Other")->AddComponent<KivCameraShake>();

    EXPECT_EQ(KivCameraShake::Current(), second);
    EXPECT_EQ(KivCameraShake::EnabledShakes(), (std::vector<Ref<KivCameraShake>>{first, second}));
    ASSERT_EQ(first->cameras.size(), 1u);
    EXPECT_EQ(first->cameras[0], camera); // its own camera

    second->setEnabled(false);
    EXPECT_EQ(KivCameraShake::EnabledShakes(), (std::vector<Ref<KivCameraShake>>{first}));
    EXPECT_EQ(KivCameraShake::Current(), second); // disabling does not hand Current back

    // Switching off and on counts as a new enable, so first takes over as current from second.
    first->setEnabled(false);
    first->setEnabled(true);
    EXPECT_EQ(KivCameraShake::Current(), first);
    EXPECT_EQ(first->cameras.size(), 1u); // already has its camera: not added again
}

TEST_F(KivCameraShakeTest, WithoutItsOwnCameraItTakesTheMainCamera) {
    auto cameraObject = GameObject::Create("Main Camera");
    cameraObject->setTag("MainCamera");
    auto main = cameraObject->AddComponent<Camera>();
    // Must be passed over: the fallback goes by the MainCamera tag and does not accept just any
    // camera in the scene.
    GameObject::Create("Untagged camera")->AddComponent<Camera>();

    auto shake = GameObject::Create("Shake")->AddComponent<KivCameraShake>();
    ASSERT_EQ(shake->cameras.size(), 1u);
    EXPECT_EQ(shake->cameras[0], main);
    EXPECT_TRUE(Messages(Platform::LogType::Warning).empty());
}

TEST_F(KivCameraShakeTest, WithNoCameraAtAllItWarnsAndStillJoins) {
    GameObject::Create("Untagged camera")->AddComponent<Camera>();
    auto shake = GameObject::Create("Shake")->AddComponent<KivCameraShake>();
    EXPECT_TRUE(shake->cameras.empty());
    // ElementsAre with one matcher also fixes the count, so a second warning would fail here.
    EXPECT_THAT(Messages(Platform::LogType::Warning), testing::ElementsAre(testing::HasSubstr("Can't find the Cameras!")));
    EXPECT_THAT(Messages(Platform::LogType::Warning)[0], testing::StartsWith("[Editor] "));
    EXPECT_EQ(KivCameraShake::EnabledShakes().size(), 1u);
}

TEST_F(KivCameraShakeTest, ResetClearsTheStatics) {
    GameObject::Create("Shake")->AddComponent<KivCameraShake>();
    // The shake is still enabled at this point, so the statics are emptied without its having left
    // the list by itself.
    KivCameraShake::Reset();
    EXPECT_TRUE(KivCameraShake::Current().IsEmpty());
    EXPECT_TRUE(KivCameraShake::EnabledShakes().empty());
}

} // namespace
