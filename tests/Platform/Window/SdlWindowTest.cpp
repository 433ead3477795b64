// Opens a real SDL window and feeds it synthetic SDL events. Needs a display (e.g. Xvfb);
// skipped when DISPLAY is unset.
#include "Platform/Window/SdlWindow.h"

#include "DriverLeakGuard.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include "Support/MachineSkip.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <iterator>

using namespace Platform;

namespace {
// Each test starts with an open 200 by 100 window and an emptied event queue, so it can push
// synthetic events and compare exact counts and positions after one PollEvents call.
class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) MACHINE_SKIP() << "no DISPLAY: the SDL window test needs an X server (e.g. Xvfb)";
        WindowSettings settings;
        settings.width = 200;
        settings.height = 100;
        settings.resizable = false;
        const Result<void> opened = window.Open(settings);
        ASSERT_TRUE(opened) << opened.error();
        window.PollEvents(); // drop the window's own start-up events
    }
    // Takes the event by value because SDL_PushEvent wants a mutable pointer. SDL copies the event
    // into its queue, so callers may alter and push the same variable again. A return of 1 means
    // queued; 0 means filtered out and a negative value is an error.
    static void Push(SDL_Event aEvent) { ASSERT_EQ(SDL_PushEvent(&aEvent), 1); }

    TestSupport::DriverLeakGuard leakGuard; // first: outlives the window
    SdlWindow window;
};
} // namespace

TEST_F(SdlWindowTest, OpensAGlesContextOfTheRequestedSize) {
    EXPECT_TRUE(window.IsOpen());
    EXPECT_EQ(window.DrawableSize(), glm::ivec2(200, 100));
    EXPECT_FALSE(window.ShouldClose());
}

// Multisampling is asked for and taken where the surface offers it; the window reports what the
// context really draws with, and a window asked for none has none.
TEST_F(SdlWindowTest, TheSurfaceIsMultisampledWhenAskedAndOffered) {
    for (const int asked : {0, 4}) {
        SCOPED_TRACE(asked);
        WindowSettings settings;
        settings.width = 200;
        settings.height = 100;
        settings.samples = asked;
        // SetUp has already opened this window, so each pass also covers opening it again with
        // other settings.
        const Result<void> opened = window.Open(settings);
        ASSERT_TRUE(opened) << opened.error();
        GLint samples = -1;
        glGetIntegerv(GL_SAMPLES, &samples);
        // One sample per pixel counts as no multisampling: a GL_SAMPLES of 4 must be reported as
        // 4, while 1 or 0 must be reported as 0.
        EXPECT_EQ(window.Samples(), samples > 1 ? samples : 0);
        // When 4 are asked for, 0, 4 or 8 pass, but 2 would fail: the surface may refuse, yet not
        // give fewer than requested.
        if (asked == 0) EXPECT_EQ(window.Samples(), 0);
        else EXPECT_TRUE(window.Samples() == 0 || window.Samples() >= asked);
    }
}

TEST_F(SdlWindowTest, MouseAndFingersBecomePointersWithABottomLeftOrigin) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = 20;
    e.button.y = 10;
    Push(e);
    e.button.button = SDL_BUTTON_RIGHT; // not a pointer
    Push(e);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 777;
    // SDL gives finger positions as fractions of the window, measured from the top left, unlike
    // the mouse's pixels.
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    Push(f);
    f.type = SDL_FINGERUP;
    Push(f);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_ESCAPE;
    Push(k);
    k.key.repeat = 1; // auto-repeat is not a new press
    Push(k);

    const auto events = window.PollEvents();
    // Six events went in and four come out: the right button and the repeated key are dropped.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, WindowEventType::PointerDown);
    EXPECT_EQ(events[0].pointerId, 0);
    // The y axis is flipped: 10 from the top of a window 100 high is 90 from the bottom.
    EXPECT_EQ(events[0].position, glm::vec2(20, 90));
    EXPECT_EQ(events[1].type, WindowEventType::PointerDown);
    // The raw finger id 777 is mapped to a small pointer id, 1, as the mouse holds 0. The release
    // below must carry the same id to be matched with its press.
    EXPECT_EQ(events[1].pointerId, 1);
    // 0.5 of 200 is 100 across; 0.25 of 100 is 25 from the top, so 75 from the bottom.
    EXPECT_EQ(events[1].position, glm::vec2(100, 75));
    EXPECT_EQ(events[2].type, WindowEventType::PointerUp);
    EXPECT_EQ(events[2].pointerId, 1);
    EXPECT_EQ(events[3].type, WindowEventType::KeyDown);
    EXPECT_EQ(events[3].key, KeyCode::Escape);
}

TEST_F(SdlWindowTest, QuitRequestsClose) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
    const auto events = window.PollEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, WindowEventType::Quit);
    EXPECT_TRUE(window.ShouldClose());
}

TEST_F(SdlWindowTest, FocusAndTheBackgroundBecomeEventsOfTheirOwn) {
    struct Case {
        Uint32 type;
        Uint8 windowEvent;
        WindowEventType expected;
    };
    const Case cases[] = {
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, WindowEventType::FocusLost},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, WindowEventType::FocusGained},
        {SDL_APP_WILLENTERBACKGROUND, 0, WindowEventType::EnterBackground},
        {SDL_APP_DIDENTERFOREGROUND, 0, WindowEventType::EnterForeground},
    };
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = c.type;
        // The subtype matters only for SDL_WINDOWEVENT; for the two application events it writes 0
        // into an event that is already zeroed.
        e.window.event = c.windowEvent;
        Push(e);
    }
    const auto events = window.PollEvents();
    // Stops before the loop if an event was lost or added, since results are matched to cases by
    // position.
    ASSERT_EQ(events.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(events[i].type, cases[i].expected) << i;
    // Losing focus or going to the background must not be taken for a request to close.
    EXPECT_FALSE(window.ShouldClose());
}
