/*
 * Exercises NullWindow, the window without a display, as a scripted source of events. Events are
 * queued first, either for the next poll or for a numbered one, and they reach the caller and
 * change the window's own state only when PollEvents delivers them.
 */
#include "Platform/Window/NullWindow.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(NullWindow, OpensWithTheRequestedSize) {
    NullWindow w;
    EXPECT_FALSE(w.IsOpen());
    WindowSettings s;
    s.width = 320;
    s.height = 200;
    ASSERT_TRUE(w.Open(s));
    EXPECT_TRUE(w.IsOpen());
    EXPECT_EQ(w.DrawableSize(), glm::ivec2(320, 200));
    EXPECT_FALSE(w.ShouldClose());
}

TEST(NullWindow, DeliversQueuedEventsOnceInOrder) {
    NullWindow w;
    ASSERT_TRUE(w.Open({}));
    // Poll numbers count from zero, so this first-queued event arrives last: poll 0 gives S and D,
    // poll 1 gives A, poll 2 is empty but still counted.
    w.QueueAt(1, WindowEvent::Key(WindowEventType::KeyDown, KeyCode::A));
    w.Queue(WindowEvent::Key(WindowEventType::KeyDown, KeyCode::D));
    w.QueueAt(0, WindowEvent::Key(WindowEventType::KeyDown, KeyCode::S));
    auto first = w.PollEvents();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].key, KeyCode::S); // scheduled for this poll, then the plain queue
    EXPECT_EQ(first[1].key, KeyCode::D);
    auto second = w.PollEvents();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].key, KeyCode::A);
    EXPECT_TRUE(w.PollEvents().empty());
    EXPECT_EQ(w.Polls(), 3u);
}

TEST(NullWindow, QuitAndResizeTakeEffectWhenDelivered) {
    NullWindow w;
    ASSERT_TRUE(w.Open({}));
    w.Queue(WindowEvent::Resize({800, 600}));
    w.Queue(WindowEvent::Simple(WindowEventType::Quit));
    // Queuing alone changes nothing; one poll then applies both the resize and the quit.
    EXPECT_FALSE(w.ShouldClose());
    w.PollEvents();
    EXPECT_EQ(w.DrawableSize(), glm::ivec2(800, 600));
    EXPECT_TRUE(w.ShouldClose());
    w.SwapBuffers();
    EXPECT_EQ(w.Swaps(), 1u);
}
