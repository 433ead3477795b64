// The touch stick from its shipped template, steered by pointers through the UI: where the ring
// goes, the direction a drag gives (handle range, dead zone, clamping), the release, the reset of
// the time-up and a second finger.
#include "HudFixture.h"

#include "Platform/UI/Image.h"
#include "Scripts/UI/Joystick/FixedFloatingJoystick.h"
#include "Scripts/UI/Views/TouchStickView.h"

#include <gtest/gtest.h>

using HudKit::HudFixture;
using Platform::Vector2;

namespace {

class TouchStickTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        stick->Show();
        // The ring's resting place is settled only after this frame, so it must run before a test
        // reads positions.
        Frame(); // the stick's Start re-anchors it
        joystick = stick->View()->Joystick;
        ASSERT_TRUE(joystick);
        // Drags are given in multiples of this radius, so the expected directions hold whatever
        // size the template gives the ring.
        radius = joystick->background->rect().width * 0.5f;
        // With a ring of no size every drag would collapse onto the press point and the tests
        // would say nothing.
        ASSERT_GT(radius, 10.0f);
    }

    bool RingShown() const { return joystick->backgroundImage->enabled() && joystick->handleImage->enabled(); }
    // Not the negation of RingShown: when only one of the two images is enabled, both helpers
    // return false.
    bool RingHidden() const { return !joystick->backgroundImage->enabled() && !joystick->handleImage->enabled(); }

    Platform::Ref<FixedFloatingJoystick> joystick;
    float radius = 0.0f;
};

void ExpectDirection(Vector2 aActual, Vector2 aExpected) {
    EXPECT_NEAR(aActual.x, aExpected.x, 1e-4f);
    EXPECT_NEAR(aActual.y, aExpected.y, 1e-4f);
}

TEST_F(TouchStickTest, AnUntouchedStickReportsNothing) {
    EXPECT_FALSE(stick->IsTouched());
    EXPECT_EQ(stick->Direction(), Vector2(0.0f));
    EXPECT_TRUE(RingHidden());
}

TEST_F(TouchStickTest, APressBringsTheRingUnderTheFingerAndADragSteers) {
    const Vector2 press{400.0f, 250.0f};
    Down(press);
    ExpectDirection(HudFixture::CentreOf(*joystick->background), press);
    EXPECT_TRUE(RingShown());
    // IsTouched follows the direction and not the contact: a finger resting on the centre gives no
    // direction and so does not count as a touch.
    EXPECT_FALSE(stick->IsTouched()) << "the finger is on the ring's centre";

    Move(press + Vector2(radius, 0.0f));
    ExpectDirection(stick->Direction(), {1.0f, 0.0f});
    EXPECT_TRUE(stick->IsTouched());
    ExpectDirection(joystick->handle->anchoredPosition(), {radius, 0.0f});

    // Offsets are measured from the press and not from the previous move, so half a radius down
    // gives exactly (0, -0.5).
    Move(press + Vector2(0.0f, -radius * 0.5f));
    ExpectDirection(stick->Direction(), {0.0f, -0.5f});

    // Past the rim the direction keeps length 1 and the handle stays on the rim.
    Move(press + Vector2(3.0f * radius, 4.0f * radius));
    // The drag is 5 radii long, as 3 and 4 are the sides of a right triangle with hypotenuse 5;
    // divided by that length it becomes (0.6, 0.8).
    ExpectDirection(stick->Direction(), {0.6f, 0.8f});
    ExpectDirection(joystick->handle->anchoredPosition(), {0.6f * radius, 0.8f * radius});
}

TEST_F(TouchStickTest, TheReleaseResetsTheStickWhereverTheFingerIs) {
    // Read before the press, which moves the ring away from its resting place.
    const Vector2 rest = joystick->background->anchoredPosition();
    const Vector2 press{400.0f, 250.0f};
    Down(press);
    Move(press + Vector2(radius * 5.0f, 0.0f));
    EXPECT_TRUE(stick->IsTouched());
    Up(press + Vector2(radius * 5.0f, 0.0f));
    EXPECT_FALSE(stick->IsTouched());
    EXPECT_EQ(stick->Direction(), Vector2(0.0f));
    EXPECT_EQ(joystick->background->anchoredPosition(), rest);
    EXPECT_EQ(joystick->handle->anchoredPosition(), Vector2(0.0f));
    EXPECT_TRUE(RingHidden());
}

TEST_F(TouchStickTest, TheDeadZoneSwallowsSmallDrags) {
    joystick->DeadZone = 0.2f;
    const Vector2 press{600.0f, 300.0f};
    Down(press);
    Move(press + Vector2(0.1f * radius, 0.0f));
    EXPECT_FALSE(stick->IsTouched());
    // Beyond the dead zone the direction is passed on as it is: 0.5 stays 0.5 and is not stretched
    // to (0.5 - 0.2) / 0.8 = 0.375.
    Move(press + Vector2(0.5f * radius, 0.0f));
    ExpectDirection(stick->Direction(), {0.5f, 0.0f});
}

TEST_F(TouchStickTest, TheHandleRangeScalesTheKnobOnly) {
    joystick->HandleRange = 0.5f;
    const Vector2 press{600.0f, 300.0f};
    Down(press);
    Move(press + Vector2(radius, 0.0f));
    ExpectDirection(stick->Direction(), {1.0f, 0.0f});
    ExpectDirection(joystick->handle->anchoredPosition(), {0.5f * radius, 0.0f});
}

TEST_F(TouchStickTest, TheTimeUpResetZeroesAHeldStickAndHidesItsRing) {
    const Vector2 press{600.0f, 300.0f};
    Down(press);
    Move(press + Vector2(radius, 0.0f));
    stick->Hide();
    // The reset comes after Hide and with the finger still down, so it has to work on a hidden
    // stick without waiting for a release.
    stick->ResetJoystick();
    EXPECT_FALSE(stick->IsTouched());
    EXPECT_TRUE(RingHidden());
    EXPECT_EQ(joystick->InitPos, Vector2(0.0f));
    // The finger lifts while the stick is hidden: nothing reaches it.
    Up(press);
    EXPECT_FALSE(stick->IsTouched());
    // Shown again, a new press steers as before.
    stick->Show();
    Down(press);
    Move(press + Vector2(0.0f, radius));
    ExpectDirection(stick->Direction(), {0.0f, 1.0f});
}

TEST_F(TouchStickTest, AHiddenStickTakesNoPress) {
    stick->Hide();
    Down({600.0f, 300.0f});
    // The move is needed for the check to mean anything: a press alone leaves the finger on the
    // ring's centre, where even a shown stick reports no touch.
    Move({900.0f, 300.0f});
    EXPECT_FALSE(stick->IsTouched());
}

} // namespace
