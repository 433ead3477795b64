// The stick's maths: a finger offset in the background's units to the input vector (range,
// dead zone, axis options) and the handle's place.
#include "Scripts/UI/Joystick/JoystickInput.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: a finger offset, measured against a radius of 50, and the input vector it
// has to give. The name becomes the suffix of the test's name, so it must be unique and use only
// letters, digits or underscores.
struct InputCase {
    const char* name;
    Platform::Vector2 offset;
    float deadZone;
    AxisOptions axis;
    Platform::Vector2 input;
};

class JoystickInputTable : public ::testing::TestWithParam<InputCase> {};

// The offset is divided by the radius before the dead zone applies: {5, 5} becomes {0.1, 0.1},
// about 0.14 long, and a dead zone of 0.2 swallows it. A length of exactly 0.2 still gives zero.
// Past the edge the length is not rescaled, so {20, 0} stays 0.4.
TEST_P(JoystickInputTable, OffsetToInput) {
    const InputCase& c = GetParam();
    const Platform::Vector2 input = JoystickInput::FromOffset(c.offset, 50.0f, c.deadZone, c.axis);
    EXPECT_NEAR(input.x, c.input.x, 1e-6f);
    EXPECT_NEAR(input.y, c.input.y, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickInputTable,
    ::testing::Values(InputCase{"Centre", {0, 0}, 0.0f, AxisOptions::Both, {0, 0}},
                      InputCase{"HalfRight", {25, 0}, 0.0f, AxisOptions::Both, {0.5f, 0}},
                      InputCase{"OneRadiusUp", {0, 50}, 0.0f, AxisOptions::Both, {0, 1}},
                      InputCase{"BeyondTheRimIsNormalised", {300, 400}, 0.0f, AxisOptions::Both, {0.6f, 0.8f}},
                      InputCase{"InsideTheDeadZone", {5, 5}, 0.2f, AxisOptions::Both, {0, 0}},
                      InputCase{"OnTheDeadZoneEdge", {10, 0}, 0.2f, AxisOptions::Both, {0, 0}},
                      InputCase{"PastTheDeadZoneKeepsItsLength", {20, 0}, 0.2f, AxisOptions::Both, {0.4f, 0}},
                      InputCase{"HorizontalOnly", {30, 40}, 0.0f, AxisOptions::Horizontal, {0.6f, 0}},
                      InputCase{"VerticalOnly", {30, -40}, 0.0f, AxisOptions::Vertical, {0, -0.8f}},
                      InputCase{"VerticalOnlyBeyondTheRim", {0, -90}, 0.0f, AxisOptions::Vertical, {0, -1}}),
    [](const ::testing::TestParamInfo<InputCase>& aInfo) { return std::string(aInfo.param.name); });

// Dividing by a zero radius would give an infinity, and normalising that a NaN; the result has to
// be exactly zero.
TEST(JoystickInput, ARectWithoutSizeGivesNoDirection) {
    const Platform::Vector2 input = JoystickInput::FromOffset({10, 0}, 0.0f, 0.0f, AxisOptions::Both);
    EXPECT_EQ(input, Platform::Vector2(0.0f));
}

// The place is input times radius times range: -0.5 * 50 * 0.5 = -12.5.
TEST(JoystickInput, TheHandleFollowsTheInputWithinItsRange) {
    EXPECT_EQ(JoystickInput::HandlePosition({1, 0}, 50.0f, 1.0f), Platform::Vector2(50, 0));
    EXPECT_EQ(JoystickInput::HandlePosition({0, -0.5f}, 50.0f, 0.5f), Platform::Vector2(0, -12.5f));
}

} // namespace
