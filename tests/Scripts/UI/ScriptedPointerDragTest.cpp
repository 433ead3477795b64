// The developer's scripted drag: what it accepts from the environment and the events it makes.
#include "Scripts/UI/Controllers/ScriptedPointerDrag.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using Platform::WindowEventType;
using Zumbrat::ScriptedPointerDrag;

// The start may be 0 but the length must be at least 1, and nothing may follow the second number.
// A null pointer, which getenv gives for an unset variable, is refused like an empty text.
TEST(ScriptedPointerDrag, ParsesStartAndLengthOnly) {
    EXPECT_TRUE(ScriptedPointerDrag::Parse("200,380"));
    EXPECT_TRUE(ScriptedPointerDrag::Parse("0,1"));
    for (const char* bad : {"", "200", "200,", "200,0", "-1,10", "200,380x", "a,b"}) {
        EXPECT_FALSE(ScriptedPointerDrag::Parse(bad)) << bad;
    }
    EXPECT_FALSE(ScriptedPointerDrag::Parse(nullptr));
}

// With start 10 and length 20 the tap takes frames 10 and 11, the press comes at 12, the moves
// begin at 13 and the release is at 12 + 20 = 32. Frames 9 and 33 lie just outside and give no
// event.
TEST(ScriptedPointerDrag, TapsThenPressesInTheMiddleDragsForwardFirstAndLetsGo) {
    const ScriptedPointerDrag drag = *ScriptedPointerDrag::Parse("10,20");
    const glm::ivec2 size{1280, 720};
    const glm::vec2 centre{640, 360};
    EXPECT_FALSE(drag.EventFor(9, size));
    // The tap: down and up on the next frame.
    const auto tapDown = drag.EventFor(10, size);
    const auto tapUp = drag.EventFor(11, size);
    ASSERT_TRUE(tapDown && tapUp);
    EXPECT_EQ(tapDown->type, WindowEventType::PointerDown);
    EXPECT_EQ(tapUp->type, WindowEventType::PointerUp);
    EXPECT_EQ(tapDown->position, centre);
    EXPECT_EQ(tapUp->position, centre);

    const auto down = drag.EventFor(12, size);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, WindowEventType::PointerDown);
    EXPECT_EQ(down->position, centre);

    const auto move = drag.EventFor(13, size);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->type, WindowEventType::PointerMove);
    const glm::vec2 offset = move->position - centre;
    EXPECT_NEAR(glm::length(offset), ScriptedPointerDrag::RadiusFor(size), 1e-3f);
    EXPECT_NEAR(ScriptedPointerDrag::RadiusFor(size), 144.0f, 1e-3f) << "a fifth of the shorter side";
    // A vertical share above 0.99 of the length allows about 8 degrees of tilt, so the drag may
    // already have begun to turn in its first move.
    EXPECT_GT(offset.y, 0.99f * glm::length(offset)) << "the first drag is straight up: forward";

    const auto up = drag.EventFor(32, size);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, WindowEventType::PointerUp);
    EXPECT_FALSE(drag.EventFor(33, size));
}
