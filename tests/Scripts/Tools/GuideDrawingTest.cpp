// The designer guides of the level components, recorded: path lines and spheres, walker paths,
// trigger boxes. Nothing in the game's flow draws them; these tests are not gameplay coverage.
#include "Platform/Render/Guides.h"
#include "Platform/Render/RecordingGuideDrawer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/Components/Path/MovePath.h"
#include "Scripts/Components/Path/MovingPath.h"
#include "Scripts/Triggers/TriggerBehaviour.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Zumbrat {
namespace {

using Platform::Color;
using Platform::RecordingGuideDrawer;
using Platform::Vector3;
using Shape = RecordingGuideDrawer::Shape;

// The level components draw their designer guides into a recording drawer, and the tests compare
// the records with the points, colours and transforms they set up. A test builds the component,
// fills its fields, calls DrawSources for one drawing pass and reads the records in the order they
// were drawn. Records add up over passes, so a test that draws repeatedly has to clear them in
// between.
class GuideDrawingTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        guides = std::make_shared<RecordingGuideDrawer>();
        Platform::Guides::Install(guides);
    }
    static Platform::Ref<Platform::Transform> Point(const std::string& aName, Vector3 aPosition) {
        auto object = Platform::GameObject::Create(aName);
        object->transform().setPosition(aPosition);
        return Platform::RefTo(object->transform());
    }
    // Reduces the records to their shapes, so one comparison checks both the number of guides and
    // their order.
    std::vector<Shape> Shapes() const {
        std::vector<Shape> out;
        for (const auto& record : guides->records) out.push_back(record.shape);
        return out;
    }

    std::shared_ptr<RecordingGuideDrawer> guides;
};

TEST_F(GuideDrawingTest, AMovePathDrawsItsLineAndEndSpheresAndKeepsTheColour) {
    const auto path = Platform::GameObject::Create("Path")->AddComponent<MovePath>();
    Platform::Guides::DrawSources();
    EXPECT_TRUE(guides->records.empty()); // no points yet: nothing, and no failure
    path->StartPoint = Point("Start", {1, 0, 0});
    path->EndPoint = Point("End", {4, 0, 2});
    Platform::Guides::DrawSources();
    // The order is part of the check, since the records are read by index below: the line, the
    // start sphere, then the end sphere.
    ASSERT_EQ(Shapes(), (std::vector<Shape>{Shape::Line, Shape::WireSphere, Shape::WireSphere}));
    const auto& records = guides->records;
    EXPECT_EQ(records[0].a, Vector3(1, 0, 0));
    EXPECT_EQ(records[0].b, Vector3(4, 0, 2));
    EXPECT_EQ(records[0].color, Color(0, 1, 0, 1));
    EXPECT_EQ(records[1].a, Vector3(1, 0, 0));
    EXPECT_EQ(records[1].radius, MovePath::kGuideRadius);
    EXPECT_EQ(records[1].color, Color(0, 1, 0, 1));
    EXPECT_EQ(records[2].a, Vector3(4, 0, 2));
    // The end sphere is red while the line and the start sphere are green, which shows the
    // direction of the path.
    EXPECT_EQ(records[2].color, Color(1, 0, 0, 1));

    Platform::Guides::color = Color(0.2f, 0.3f, 0.4f, 1.0f);
    // Called directly because a pass through DrawSources puts the pen back to white by itself.
    // Only this way does it show that the component restores the colour it found.
    path->OnDrawGuides();
    EXPECT_EQ(static_cast<Color>(Platform::Guides::color), Color(0.2f, 0.3f, 0.4f, 1.0f));
}

TEST_F(GuideDrawingTest, AMovingPathJoinsItsPointsInItsColourAndSkipsMissingOnes) {
    const auto path = Platform::GameObject::Create("Walk")->AddComponent<MovingPath>();
    path->Color = Color(1, 0, 1, 1);
    // Of the four neighbouring pairs, two touch the empty entry and are skipped. Joining P1 to P3
    // across the gap would give a third line.
    path->Points = {Point("P0", {0, 0, 0}), Point("P1", {1, 0, 0}), {}, Point("P3", {3, 0, 0}), Point("P4", {4, 0, 0})};
    Platform::Guides::DrawSources();
    ASSERT_EQ(guides->records.size(), 2u); // P0-P1 and P3-P4; the gap breaks the line
    EXPECT_EQ(guides->records[0].b, Vector3(1, 0, 0));
    EXPECT_EQ(guides->records[1].a, Vector3(3, 0, 0));
    EXPECT_EQ(guides->records[1].color, Color(1, 0, 1, 1));
}

TEST_F(GuideDrawingTest, ATriggerDrawsItsUnitBoxesInItsOwnSpaceColouredByItsState) {
    auto zone = Platform::GameObject::Create("Zone");
    zone->transform().setPosition({2, 0, 0});
    zone->transform().setLocalScale({3, 1, 1});
    const auto trigger = zone->AddComponent<TriggerBehaviour>();
    const auto target = Platform::GameObject::Create("Door")->AddComponent<TriggerBehaviour>();
    // The target is itself a trigger with guides of its own, so leaving it enabled would add its
    // boxes to the records.
    target->setEnabled(false); // only the zone draws
    ActionItem item;
    item.target = target;
    trigger->list = {item};
    // White stands for active, grey for inactive and red for an item without a target. Red wins
    // over both activity states, which is why the last two rows differ in active and share a
    // colour.
    struct Row {
        bool active;
        bool showBox;
        bool missingTarget;
        Color color;
    };
    const std::vector<Row> rows = {
        {true, true, false, Color(1, 1, 1, 1)},
        {false, true, false, Color(0.5f, 0.5f, 0.5f, 1)},
        {true, false, true, Color(1, 0, 0, 1)},
        {false, true, true, Color(1, 0, 0, 1)},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        trigger->isActive = rows[i].active;
        trigger->showBox = rows[i].showBox;
        // The item's target is set anew for each row, since a row with a missing target would
        // otherwise carry over to later ones.
        trigger->list[0].target = rows[i].missingTarget ? Platform::Ref<InteractiveBehaviour>() : Platform::Ref<InteractiveBehaviour>(target);
        guides->records.clear();
        Platform::Guides::DrawSources();
        // The outline is drawn in each row, while the filled box comes after it only with showBox.
        const std::vector<Shape> expected =
            rows[i].showBox ? std::vector<Shape>{Shape::WireCube, Shape::Cube} : std::vector<Shape>{Shape::WireCube};
        ASSERT_EQ(Shapes(), expected) << i;
        EXPECT_EQ(guides->records[0].color, rows[i].color) << i;
        EXPECT_EQ(guides->records[0].b, Vector3(1.0f)) << i;
        // The box has size 1 and gets its place and extent from the matrix. At x = 2 with a scale
        // of 3 it reaches from 0.5 to 3.5 along X.
        EXPECT_EQ(guides->records[0].matrix, zone->transform().localToWorldMatrix()) << i;
        if (rows[i].showBox) {
            // The filled box keeps the row's colour and takes an alpha of 0.25, so the scene
            // behind it stays visible.
            EXPECT_EQ(guides->records[1].color, Color(rows[i].color.r, rows[i].color.g, rows[i].color.b, 0.25f)) << i;
        }
    }
    EXPECT_EQ(static_cast<Platform::Matrix4x4>(Platform::Guides::matrix), Platform::Matrix4x4(1.0f)); // restored
}

} // namespace
} // namespace Zumbrat
