// The developer's scripted drag: what it accepts from the environment and the events it makes.
#include "Scripts/UI/Controllers/ScriptedPointerDrag.h"

#include "Scripts/UI/Controllers/PointerStickInput.h"

#include <gtest/gtest.h>

using Platform::WindowEventType;
using Zumbrat::ScriptedPointerDrag;

TEST(ScriptedPointerDrag, ParsesStartAndLengthOnly) {
    EXPECT_TRUE(ScriptedPointerDrag::Parse("200,380"));
    EXPECT_TRUE(ScriptedPointerDrag::Parse("0,1"));
    for (const char* bad : {"", "200", "200,", "200,0", "-1,10", "200,380x", "a,b"}) {
        EXPECT_FALSE(ScriptedPointerDrag::Parse(bad)) << bad;
    }
    EXPECT_FALSE(ScriptedPointerDrag::Parse(nullptr));
}

TEST(ScriptedPointerDrag, PressesInTheMiddleDragsForwardFirstAndLetsGo) {
    const ScriptedPointerDrag drag = *ScriptedPointerDrag::Parse("10,20");
    const glm::ivec2 size{1280, 720};
    EXPECT_FALSE(drag.EventFor(9, size));
    const auto down = drag.EventFor(10, size);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, WindowEventType::PointerDown);
    EXPECT_EQ(down->position, glm::vec2(640, 360));

    const auto move = drag.EventFor(11, size);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->type, WindowEventType::PointerMove);
    const glm::vec2 offset = move->position - glm::vec2(640, 360);
    EXPECT_NEAR(glm::length(offset), Zumbrat::PointerStickInput::RadiusFor(size), 1e-3f);
    EXPECT_GT(offset.y, 0.99f * glm::length(offset)) << "the first drag is straight up: forward";

    const auto up = drag.EventFor(30, size);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, WindowEventType::PointerUp);
    EXPECT_FALSE(drag.EventFor(31, size));
}
