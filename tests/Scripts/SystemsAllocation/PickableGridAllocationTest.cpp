// Props crossing into cells of the pickable grid they never were in allocate nothing once the
// grid is warm: cells live in a table sized by the props, and a cell's props form a list through
// their entries. This program counts every operator new.
#include "Support/StaticsFixture.h"
#include "Support/AllocationCounter.h"

#include "Scripts/Components/PickItems/Pickable.h"
#include "Scripts/Nodes/PickableNode.h"
#include "Scripts/Systems/PickableGrid.h"

#include "Libraries/Hivekit/Core/KivNodeList.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using Platform::Vector3;
using TestSupport::AllocationCounter;

namespace {

class PickableGridAllocationTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        nodes = std::make_shared<Hivekit::Core::KivNodeList<Zumbrat::PickableNode>>();
    }
    void TearDown() override {
        grid.reset();
        StaticsFixture::TearDown();
    }
    Platform::Ref<Platform::Transform> AddProp(const Vector3& aPosition) {
        const auto object = Platform::GameObject::Create("Prop");
        object->transform().setPosition(aPosition);
        auto node = std::make_shared<Zumbrat::PickableNode>();
        node->Pickable = object->AddComponent<Zumbrat::Pickable>();
        nodes->Add(node);
        return Platform::RefTo(object->transform());
    }
    // The slots of the props found round aCenter.
    std::vector<Zumbrat::PickableGrid::Slot>& Near(const Vector3& aCenter, float aRadius) {
        grid->Near(aCenter, aRadius, {}, found);
        return found;
    }

    std::shared_ptr<Hivekit::Core::KivNodeList<Zumbrat::PickableNode>> nodes;
    std::unique_ptr<Zumbrat::PickableGrid> grid = std::make_unique<Zumbrat::PickableGrid>();
    std::vector<Zumbrat::PickableGrid::Slot> found;
};

TEST_F(PickableGridAllocationTest, PropsCrossingIntoNewCellsOnceWarmAllocateNothing) {
    // A field of props lying still, and two that travel far across cells never visited.
    for (int x = -3; x <= 3; ++x)
        for (int z = -3; z <= 3; ++z) AddProp({x * 8.0f, 0.0f, z * 8.0f});
    const auto car = AddProp({0.5f, 0.0f, 0.5f});
    const auto other = AddProp({0.5f, 0.0f, 0.5f});
    grid->Attach(nodes);
    found.reserve(nodes->Count() + 2);
    // Warm: the changed-transform list and the result reach their size.
    for (int i = 0; i < 4; ++i) {
        car->setPosition({0.5f + i, 0.0f, 0.5f});
        other->setPosition({0.5f, 0.0f, 0.5f + i});
        Near({0, 0, 0}, 2.0f);
    }

    int meetings = 0;
    const long allocations = AllocationCounter::During([&] {
        for (int i = 0; i < 400; ++i) {
            const Vector3 carAt{100.0f + i * 3.0f, 0.0f, -50.0f - i * 1.5f};
            car->setPosition(carAt);
            other->setPosition({-100.0f - i * 2.5f, 0.0f, 70.0f + i * 4.0f});
            const auto& near = Near(carAt, 1.0f);
            meetings += std::count_if(near.begin(), near.end(),
                                      [&](auto aSlot) { return grid->PropAt(aSlot) && &grid->PropAt(aSlot)->transform() == car.Get(); });
        }
    });
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(meetings, 400) << "the travelling prop is found in each new cell it enters";
    EXPECT_EQ(grid->size(), static_cast<std::size_t>(nodes->Count()));
}

// The cells a prop leaves empty are taken again by the cells it enters: whatever the path, a
// search finds exactly the props lying in the cells round it.
TEST_F(PickableGridAllocationTest, SearchesFindThePropsOfTheCellsRoundThemAfterLongTravels) {
    std::vector<Platform::Ref<Platform::Transform>> props;
    for (int i = 0; i < 24; ++i) props.push_back(AddProp({i * 1.0f, 0.0f, 0.0f}));
    grid->Attach(nodes);
    for (int step = 0; step < 300; ++step) {
        for (std::size_t i = 0; i < props.size(); ++i) {
            const float k = static_cast<float>(step * (i + 1) % 97);
            props[i]->setPosition({k * 5.0f - 240.0f, 0.0f, (step % 7) * 9.0f - static_cast<float>(i)});
        }
        const Vector3 center = props[step % props.size()]->position();
        const auto& near = Near(center, 1.0f);
        // Within one cell of the center's cell on both axes: a prop in reach is always listed.
        for (const auto& t : props) {
            const Vector3 p = t->position();
            const bool inReach = std::abs(p.x - center.x) <= 1.0f && std::abs(p.z - center.z) <= 1.0f;
            const bool listed = std::any_of(near.begin(), near.end(), [&](auto aSlot) {
                return &grid->PropAt(aSlot)->transform() == t.Get();
            });
            if (inReach) {
                EXPECT_TRUE(listed) << "step " << step;
            }
        }
        EXPECT_TRUE(std::is_sorted(near.begin(), near.end())) << "node-list order";
    }
}

} // namespace
