/*
 * Builds objects from small JSON templates in a temporary asset root and checks which component
 * the factory returns, where the new object hangs and what a missing template causes. The fixture
 * registers the view types, redirects the asset root and writes the templates before each test
 * body runs, so the tests only have to call the factory. A view that notes its parent on waking
 * lets the parented test tell creation and attachment apart.
 */
#include "Scripts/Helpers/ObjectFactory.h"

#include "Platform/Resources/AssetRoot.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/TypeRegistry.h"
#include "Support/StaticsFixture.h"
#include "Support/TempDir.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using testing::HasSubstr;

namespace HelperTests {

// Lets a test ask for a base type and get a derived component; no template names it, so it is not
// registered.
class ViewBase : public Platform::Behaviour {};

// Records whether its object had a parent when it woke.
class ScreenView : public ViewBase {
public:
    void Awake() override { hadParentAtAwake = transform().parent() != nullptr; }
    // Starts true so that an Awake that never ran fails the test instead of passing it.
    bool hadParentAtAwake = true;
};

// Sits on the root of ChildView, so a search for ScreenView cannot end at the root.
class OtherView : public ViewBase {};

} // namespace HelperTests

namespace {

using HelperTests::OtherView;
using HelperTests::ScreenView;
using HelperTests::ViewBase;
using Zumbrat::ObjectFactory;

class ObjectFactoryTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Platform::TypeRegistry::Register<ScreenView>();
        Platform::TypeRegistry::Register<OtherView>();
        root = tempDir.path();
        Platform::AssetRoot::SetOverride(root);
        Write("UI/RootView/RootView", R"({"name": "RootView", "position": [1, 2, 3], "rotation": [0, 90, 0],
            "scale": [2, 2, 2], "components": [{"type": "HelperTests.ScreenView"}]})");
        // The inactive match comes before the active one, so taking the first match regardless of
        // state would return "Hidden".
        Write("UI/ChildView/ChildView", R"({"name": "ChildView", "components": [{"type": "HelperTests.OtherView"}],
            "children": [
              {"name": "Hidden", "active": false, "components": [{"type": "HelperTests.ScreenView"}]},
              {"name": "Shown", "components": [{"type": "HelperTests.ScreenView"}]}]})");
        Write("UI/HiddenOnly/HiddenOnly", R"({"name": "HiddenOnly", "children": [
              {"name": "Hidden", "active": false, "components": [{"type": "HelperTests.ScreenView"}]}]})");
    }
    void Write(const std::string& aPath, const std::string& aText) {
        const auto path = root / "Resources" / (aPath + ".template.json");
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a test loads it.
        std::ofstream(path, std::ios::binary) << aText;
    }
    TestSupport::TempDir tempDir{"stubwerk-factory"};
    std::filesystem::path root;
};

TEST_F(ObjectFactoryTest, ReturnsTheRootsComponentAndAttachesWithTheTemplatesLocalPose) {
    auto canvas = Platform::GameObject::Create("UIRoot");
    // An offset parent separates local from world pose: keeping the world position would give a
    // local x of 1 - 100 = -99, not 1.
    canvas->transform().setPosition({100.0f, 0.0f, 0.0f});
    // Takes sibling index 0, so index 1 below proves the view was appended.
    Platform::GameObject::Create("Earlier")->transform().SetParent(&canvas->transform());

    auto view = ObjectFactory::Create<ViewBase>("UI/RootView/RootView", Platform::RefTo(canvas->transform()));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->name(), "RootView");
    EXPECT_TRUE(view.Cast<ScreenView>());
    Platform::Transform& t = view->transform();
    EXPECT_EQ(t.parent(), &canvas->transform());
    EXPECT_EQ(t.GetSiblingIndex(), 1u) << "the parent's last child";
    EXPECT_EQ(t.localPosition(), Platform::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(t.localScale(), Platform::Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_NEAR(t.localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FALSE(view.Cast<ScreenView>()->hadParentAtAwake) << "created first, attached after";
}

TEST_F(ObjectFactoryTest, WithoutAParentTheObjectIsARootWithTheTemplatesPose) {
    auto view = ObjectFactory::Create<ScreenView>("UI/RootView/RootView", nullptr);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->transform().parent(), nullptr);
    EXPECT_EQ(view->transform().position(), Platform::Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(ObjectFactoryTest, FallsBackToTheFirstActiveDescendant) {
    auto view = ObjectFactory::Create<ScreenView>("UI/ChildView/ChildView");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->name(), "Shown");
    EXPECT_FALSE(ObjectFactory::Create<ScreenView>("UI/HiddenOnly/HiddenOnly")) << "inactive children are not searched";
}

TEST_F(ObjectFactoryTest, MissingTemplateAssertsLogsAndGivesNothing) {
    // Only the difference counts, so breaks before this point do not matter.
    const auto breaks = Platform::Debug::BreakCount();
    EXPECT_FALSE(ObjectFactory::Create<ScreenView>("UI/Missing/Missing"));
    EXPECT_EQ(Platform::Debug::BreakCount() - breaks, 1u);
    EXPECT_THAT(Messages(Platform::LogType::Error), testing::Contains(HasSubstr("Can't create `UI/Missing/Missing` prefab.")));
}

} // namespace
