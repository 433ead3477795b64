/*
 * Feeds hand-built window events to InputState, one batch per frame, and checks what its queries
 * report afterwards. An Update call stands for a frame: down and up flags last for the batch that
 * caused them, while held state and the pointer position carry over to later calls. A touch that
 * ended or was canceled stays listed for the frame of its end and is gone after the next Update.
 * The last test takes its batches from a scripted NullWindow, which covers the path from queued
 * event through polling to input state.
 */
#include "Platform/Input/InputState.h"
#include "Platform/Window/NullWindow.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Platform;

namespace {
// The id ties a down, its moves and its up into one touch. The tests use 0 for a single pointer
// and ids from 1 upward for several fingers.
WindowEvent Down(int aId, float aX, float aY) { return WindowEvent::Pointer(WindowEventType::PointerDown, aId, {aX, aY}); }
WindowEvent Move(int aId, float aX, float aY) { return WindowEvent::Pointer(WindowEventType::PointerMove, aId, {aX, aY}); }
WindowEvent Up(int aId, float aX, float aY) { return WindowEvent::Pointer(WindowEventType::PointerUp, aId, {aX, aY}); }
} // namespace

TEST(InputState, MouseDragGoesThroughDownHeldUpAsOneTouch) {
    InputState input;
    struct Frame {
        std::vector<WindowEvent> events;
        bool down, held, up;
        int touches;
        TouchPhase phase;
        glm::vec2 position, delta;
    };
    // In the third row two moves share a frame, and the delta covers both: (18, 24) - (10, 20) =
    // (8, 4), not the (3, 4) of the last move alone. The last row has no touch, so its phase and
    // delta are fillers that the loop does not compare; the position still holds its last value.
    const std::vector<Frame> frames = {
        {{Down(0, 10, 20)}, true, true, false, 1, TouchPhase::Began, {10, 20}, {0, 0}},
        {{}, false, true, false, 1, TouchPhase::Stationary, {10, 20}, {0, 0}},
        {{Move(0, 15, 20), Move(0, 18, 24)}, false, true, false, 1, TouchPhase::Moved, {18, 24}, {8, 4}},
        {{Up(0, 18, 24)}, false, false, true, 1, TouchPhase::Ended, {18, 24}, {0, 0}},
        {{}, false, false, false, 0, TouchPhase::Began, {18, 24}, {0, 0}},
    };
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const Frame& e = frames[f];
        input.Update(e.events);
        EXPECT_EQ(input.GetPointerDown(), e.down) << "frame " << f;
        EXPECT_EQ(input.GetPointer(), e.held) << "frame " << f;
        EXPECT_EQ(input.GetPointerUp(), e.up) << "frame " << f;
        EXPECT_EQ(input.pointerPosition(), e.position) << "frame " << f;
        // Fatal on a wrong count, since the GetTouch(0) checks below mean something only when that
        // touch exists.
        ASSERT_EQ(input.touchCount(), e.touches) << "frame " << f;
        if (e.touches == 1) {
            EXPECT_EQ(input.GetTouch(0).fingerId, 0);
            EXPECT_EQ(input.GetTouch(0).phase, e.phase) << "frame " << f;
            EXPECT_EQ(input.GetTouch(0).deltaPosition, e.delta) << "frame " << f;
        }
    }
}

TEST(InputState, ATapBetweenTwoFramesReportsBothDownAndUp) {
    InputState input;
    // Both events land in one batch, so the touch begins and ends within a single Update. Down and
    // up are both reported and the tap is not lost; held is false because the batch ends released,
    // and the touch shows its later phase.
    const WindowEvent tap[2] = {Down(0, 1, 1), Up(0, 2, 2)};
    input.Update(tap);
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_FALSE(input.GetPointer());
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST(InputState, HoverMovesThePointerWithoutATouch) {
    InputState input;
    // A move with no down before it updates the position but creates no touch.
    const WindowEvent hover[1] = {Move(0, 40, 50)};
    input.Update(hover);
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.GetPointer());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(40, 50));
}

TEST(InputState, ThePrimaryPointerIsTheFirstFingerDown) {
    InputState input;
    // Finger 1 is first in the batch, so it drives pointerPosition; finger 2 counts as a touch but
    // leaves the pointer alone.
    const WindowEvent first[2] = {Down(1, 10, 10), Down(2, 90, 90)};
    input.Update(first);
    EXPECT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.pointerPosition(), glm::vec2(10, 10));

    // The up belongs to the primary finger, so GetPointerUp fires although finger 2 is still on
    // the screen.
    const WindowEvent secondMovesThenFirstLifts[2] = {Move(2, 80, 80), Up(1, 11, 11)};
    input.Update(secondMovesThenFirstLifts);
    EXPECT_TRUE(input.GetPointerUp());
    ASSERT_NE(input.FindTouch(2), nullptr);
    EXPECT_EQ(input.FindTouch(2)->phase, TouchPhase::Moved);

    // The empty frame drops the ended touch of finger 1, which leaves finger 2 at index 0.
    input.Update({});
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_FALSE(input.GetPointer()); // finger 2 is not promoted mid-hold
    EXPECT_EQ(input.GetTouch(0).fingerId, 2);
}

TEST(InputState, KeysReportDownHeldUpAndIgnoreRepeatsAndUnknown) {
    InputState input;
    // The second Space has no up before it, as with key auto-repeat, and changes nothing. Unknown
    // is dropped, so it never reads as held.
    const WindowEvent press[3] = {WindowEvent::Key(WindowEventType::KeyDown, KeyCode::Space),
                                  WindowEvent::Key(WindowEventType::KeyDown, KeyCode::Space),
                                  WindowEvent::Key(WindowEventType::KeyDown, KeyCode::Unknown)};
    input.Update(press);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.GetKey(KeyCode::Space));
    EXPECT_FALSE(input.GetKey(KeyCode::Unknown));
    // An empty frame ends the down flag, while the held state stays until a KeyUp arrives.
    input.Update({});
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.GetKey(KeyCode::Space));
    const WindowEvent release[1] = {WindowEvent::Key(WindowEventType::KeyUp, KeyCode::Space)};
    input.Update(release);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(input.GetKey(KeyCode::Space));
}

TEST(InputState, LosingFocusOrGoingToTheBackgroundReleasesEverything) {
    for (const WindowEventType away : {WindowEventType::FocusLost, WindowEventType::EnterBackground}) {
        SCOPED_TRACE(static_cast<int>(away));
        InputState input;
        const WindowEvent hold[2] = {Down(0, 5, 5), WindowEvent::Key(WindowEventType::KeyDown, KeyCode::W)};
        input.Update(hold);
        // No PointerUp or KeyUp is sent: the away event alone releases both the pointer and the
        // key. The touch ends as Canceled rather than Ended, so an interrupted touch can be told
        // from a lifted finger.
        const WindowEvent lost[1] = {WindowEvent::Simple(away)};
        input.Update(lost);
        EXPECT_TRUE(input.GetPointerUp());
        EXPECT_TRUE(input.GetKeyUp(KeyCode::W));
        ASSERT_EQ(input.touchCount(), 1);
        EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
        input.Update({});
        EXPECT_EQ(input.touchCount(), 0);
        EXPECT_FALSE(input.GetKey(KeyCode::W));
    }
}

TEST(InputState, ExtraFingersBeyondTheLimitAreIgnored) {
    InputState input;
    std::vector<WindowEvent> downs;
    // Ids start at 1, so no finger sent here has id 0, and a 0 read back below can come only from
    // a default touch. The last three downs are over the limit.
    for (int i = 1; i <= InputState::kMaxTouches + 3; ++i) downs.push_back(Down(i, 0, 0));
    input.Update(downs);
    EXPECT_EQ(input.touchCount(), InputState::kMaxTouches);
    EXPECT_EQ(input.GetTouch(99).fingerId, 0); // out of range reads as a default touch
}

TEST(InputState, ScriptedWindowDrivesInputFrameByFrame) {
    NullWindow window;
    ASSERT_TRUE(window.Open({}));
    // The first argument counts PollEvents calls from 0. With the down at 1 and the up at 4, the
    // pointer is held in frames 1, 2 and 3; frame 2 has no event and keeps the state.
    window.QueueAt(1, Down(0, 100, 100));
    window.QueueAt(3, Move(0, 120, 100));
    window.QueueAt(4, Up(0, 120, 100));
    InputState input;
    std::vector<bool> held;
    for (int frame = 0; frame < 6; ++frame) {
        input.Update(window.PollEvents());
        held.push_back(input.GetPointer());
    }
    EXPECT_EQ(held, (std::vector<bool>{false, true, true, true, false, false}));
}
