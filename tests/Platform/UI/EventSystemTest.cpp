/*
 * Feeds pointer events into the event system and checks which object hears what, and in which
 * order. Most dispatch tests place images with a Recorder on a canvas, queue presses, moves and
 * releases, call Step, and compare the shared log with the exact expected sequence. Other tests
 * ask Raycast directly which object lies at a point, covering draw order, groups, masks, nested
 * transforms and kinds of graphic. Events are resolved when they are dispatched, not when they are
 * queued, so a test that changes the scene between events has to call Step first.
 */
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Mask.h"
#include "Platform/UI/PointerEventData.h"
#include "Platform/UI/PointerHandlers.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UiFactory.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Platform;
using namespace Platform::UI;

namespace {

// Notes every pointer event it gets as "<name>:<event>".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Must be set before the first event arrives, since Note writes through it unchecked.
    // Recorders of one test share a log, which makes the order across objects visible.
    std::vector<std::string>* log = nullptr;
    bool handlesDown = true;
    // Read at the press, in OnInitializePotentialDrag; changing it later does not affect a press
    // already under way.
    bool noDragThreshold = false;
    Vector2 lastDragPosition{0.0f};

    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    // Leaves no entry in the log, so expected sequences do not mention it. Clearing the flag in
    // the event data affects this one press, not the global threshold.
    void OnInitializePotentialDrag(PointerEventData& aData) override {
        if (noDragThreshold) aData.useDragThreshold = false;
    }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData& aData) override {
        // Kept apart from the log, which holds names only, so a test can check that drags carry
        // the newest pointer position.
        lastDragPosition = aData.position;
        Note("drag");
    }
    void OnEndDrag(PointerEventData&) override { Note("end"); }

private:
    void Note(const char* aWhat) { log->push_back(gameObject().name() + ":" + aWhat); }
};

class EventSystemTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Canvas::SetScreenSize({800.0f, 600.0f});
        canvas = UiFactory::CreateOverlayCanvas("Canvas");
    }

    // A 100 x 100 raycast-target image with a recorder, its lower-left corner at aCorner.
    Ref<Recorder> MakeTarget(const std::string& aName, Vector2 aCorner, RectTransform* aParent = nullptr) {
        // Without a parent the target goes straight under the fixture's canvas. Anchors and pivot
        // are all zero, so aCorner counts from the parent's lower-left corner, which for the
        // canvas is screen (0, 0).
        auto rect = UiFactory::CreateRect(aName, aParent ? *aParent : canvas->rectTransform(),
                                          {{0.0f, 0.0f}, {0.0f, 0.0f}, {100.0f, 100.0f}, aCorner, {0.0f, 0.0f}});
        // The image is what a raycast can hit; the recorder on the same object then receives the
        // events.
        rect->gameObject().AddComponent<Image>();
        auto recorder = rect->gameObject().AddComponent<Recorder>();
        recorder->log = &log;
        return recorder;
    }

    // Dispatches what has been queued so far without running a whole frame.
    static void Step() { EventSystem::ProcessQueued(); }

    Ref<Canvas> canvas;
    // Recorders hold a raw pointer to this vector, so it has to stay in place while they can still
    // get events.
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(EventSystemTest, ReleaseGoesToThePressTargetWherever) {
    MakeTarget("A", {0.0f, 0.0f});
    MakeTarget("B", {300.0f, 0.0f});
    EventSystem::PointerDown(0, {50.0f, 50.0f});
    // No move is queued: the release itself carries the pointer 300 px away, which is past the
    // drag threshold. So the drag begins and gets one step before the up, and ends after it.
    EventSystem::PointerUp(0, {350.0f, 50.0f});
    Step();
    // Up to A although released over B; no click, since B is not A; A's drag ends after moving.
    EXPECT_EQ(log, (Log{"A:down", "A:begin", "A:drag", "A:up", "A:end"}));
}

TEST_F(EventSystemTest, ClickWhenReleasedOverThePressTargetOrItsChild) {
    auto a = MakeTarget("A", {0.0f, 0.0f});
    // A child image without handlers: its hits belong to A.
    auto child = UiFactory::CreateRect("Child", a->GetComponent<RectTransform>().operator*(),
                                       {{0.0f, 0.0f}, {0.0f, 0.0f}, {20.0f, 20.0f}, {80.0f, 80.0f}, {0.0f, 0.0f}});
    child->gameObject().AddComponent<Image>();
    // This press moves by (5, 2), about 5.4 px, so it stays a plain click. The next one moves by
    // (80, 80), about 113 px, and becomes a drag as well.
    EventSystem::PointerDown(0, {10.0f, 10.0f});
    EventSystem::PointerUp(0, {15.0f, 12.0f});
    EventSystem::PointerDown(0, {10.0f, 10.0f});
    EventSystem::PointerUp(0, {90.0f, 90.0f}); // over the child, outside A's own rect
    Step();
    // A drag does not cancel the click: what counts is that press and release resolve to the same
    // handler. The click comes between the up and the end of the drag.
    EXPECT_EQ(log, (Log{"A:down", "A:up", "A:click", "A:down", "A:begin", "A:drag", "A:up", "A:click", "A:end"}));
}

TEST_F(EventSystemTest, DragStartsAfterTheThresholdAndFollowsOutsideTheRect) {
    auto a = MakeTarget("A", {0.0f, 0.0f});
    EventSystem::PointerDown(0, {50.0f, 50.0f});
    EventSystem::PointerMove(0, {55.0f, 55.0f}); // 7.07 px: below the 10 px threshold
    Step();
    EXPECT_EQ(log, (Log{"A:down"}));
    // Measured from the press at (50, 50) the offset is (8, 6), exactly 10 px, so reaching the
    // threshold is enough. Measured from the previous move it would be only about 3 px and start
    // nothing.
    EventSystem::PointerMove(0, {58.0f, 56.0f}); // 10 px
    // Far outside A's rect, but the drag stays with the object that was pressed.
    EventSystem::PointerMove(0, {500.0f, 400.0f});
    Step();
    EXPECT_EQ(log, (Log{"A:down", "A:begin", "A:drag", "A:drag"}));
    EXPECT_EQ(a->lastDragPosition, Vector2(500.0f, 400.0f));

    log.clear();
    EventSystem::setDragThreshold(0.0f);
    // Ends the first drag where it last stood, so no further drag step is logged. The pointer is
    // not over A there, hence no click.
    EventSystem::PointerUp(0, {500.0f, 400.0f});
    EventSystem::PointerDown(0, {50.0f, 50.0f});
    // One pixel is enough to begin a drag once the threshold is zero.
    EventSystem::PointerMove(0, {51.0f, 50.0f});
    Step();
    EXPECT_EQ(log, (Log{"A:up", "A:end", "A:down", "A:begin", "A:drag"}));
}

TEST_F(EventSystemTest, AHandlerMayTurnTheThresholdOffAtThePress) {
    auto a = MakeTarget("Stick", {0.0f, 0.0f});
    a->noDragThreshold = true;
    EventSystem::PointerDown(3, {50.0f, 50.0f});
    // One pixel is far below the default threshold of 10, so this drag begins only because the
    // handler cleared the flag at the press.
    EventSystem::PointerMove(3, {51.0f, 50.0f});
    Step();
    EXPECT_EQ(log, (Log{"Stick:down", "Stick:begin", "Stick:drag"}));
}

TEST_F(EventSystemTest, TwoPointersAtOnceEachKeepTheirOwnTargets) {
    MakeTarget("Stick", {0.0f, 0.0f});
    MakeTarget("Shoot", {600.0f, 0.0f});
    EventSystem::PointerDown(0, {50.0f, 50.0f});
    EventSystem::PointerDown(1, {650.0f, 50.0f});
    // The two presses are interleaved on purpose. Pointer 0 moves 30 px and begins dragging Stick,
    // pointer 1 then clicks Shoot, and pointer 0 drags on: neither may take over or end the
    // other's press.
    EventSystem::PointerMove(0, {80.0f, 50.0f});
    EventSystem::PointerUp(1, {650.0f, 50.0f});
    EventSystem::PointerMove(0, {90.0f, 50.0f});
    Step();
    EXPECT_EQ(log, (Log{"Stick:down", "Shoot:down", "Stick:begin", "Stick:drag", "Shoot:up", "Shoot:click", "Stick:drag"}));
    // Pointer 0 was never released, so its data is still there; the data of pointer 1 went with
    // its release.
    EXPECT_EQ(EventSystem::heldPointerCount(), 1);
    EXPECT_NE(EventSystem::Pointer(0), nullptr);
    EXPECT_EQ(EventSystem::Pointer(1), nullptr);
}

TEST_F(EventSystemTest, APressTargetDeactivatedMidPressHearsNothingMore) {
    auto a = MakeTarget("A", {0.0f, 0.0f});
    EventSystem::PointerDown(0, {50.0f, 50.0f});
    // The press has to be dispatched while A is still active, or there would be no press target to
    // lose.
    Step();
    a->gameObject().SetActive(false);
    // A move of 40 px would begin a drag if A were active.
    EventSystem::PointerMove(0, {90.0f, 50.0f});
    Step();
    // Being active again does not bring the press back: the target was dropped while A was
    // inactive, so the release gives neither up nor click. The pointer itself still counts as
    // released.
    a->gameObject().SetActive(true);
    EventSystem::PointerUp(0, {50.0f, 50.0f});
    Step();
    EXPECT_EQ(log, (Log{"A:down"}));
    EXPECT_EQ(EventSystem::heldPointerCount(), 0);
}

TEST_F(EventSystemTest, NothingReachesInactiveOrDisabledComponents) {
    auto top = MakeTarget("Top", {0.0f, 0.0f});
    auto below = MakeTarget("Below", {0.0f, 0.0f});
    below->gameObject().transform().SetAsFirstSibling(); // drawn first, so under Top
    // Top's handler is disabled: Top is still hit (its image is on), but no handler takes the press.
    top->setEnabled(false);
    // The hit goes to the topmost graphic and from there only up through its parents, never to
    // what lies beneath. This round therefore logs nothing at all, not even for Below.
    EventSystem::PointerDown(0, {50.0f, 50.0f});
    EventSystem::PointerUp(0, {50.0f, 50.0f});
    Step();
    // Top's image off: the hit goes through to Below.
    top->GetComponent<Image>()->setEnabled(false);
    EventSystem::PointerDown(0, {50.0f, 50.0f});
    EventSystem::PointerUp(0, {50.0f, 50.0f});
    Step();
    // Top inactive: the same.
    top->setEnabled(true);
    // Both components are switched on again so that the inactive object is the only reason left
    // for the hit to pass through.
    top->GetComponent<Image>()->setEnabled(true);
    top->gameObject().SetActive(false);
    EventSystem::PointerDown(0, {50.0f, 50.0f});
    EventSystem::PointerUp(0, {50.0f, 50.0f});
    Step();
    // Two full clicks on Below, from the second and third rounds.
    EXPECT_EQ(log, (Log{"Below:down", "Below:up", "Below:click", "Below:down", "Below:up", "Below:click"}));
}

TEST_F(EventSystemTest, RaycastsGoInReverseDrawOrderAndRespectGroupsAndMasks) {
    auto first = MakeTarget("First", {0.0f, 0.0f});
    auto second = MakeTarget("Second", {50.0f, 0.0f});
    // First covers x from 0 to 100 and Second from 50 to 150. At 75 they overlap and the later
    // sibling wins; at 25 only First is there.
    EXPECT_EQ(EventSystem::Raycast({75.0f, 50.0f}), &second->gameObject());
    EXPECT_EQ(EventSystem::Raycast({25.0f, 50.0f}), &first->gameObject());
    EXPECT_EQ(EventSystem::Raycast({400.0f, 400.0f}), nullptr);

    auto group = second->gameObject().AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(EventSystem::Raycast({75.0f, 50.0f}), &first->gameObject());
    // Restored before the next check, so that the raycast target flag alone lets the hit through.
    group->blocksRaycasts = true;
    second->GetComponent<Image>()->setRaycastTarget(false);
    EXPECT_EQ(EventSystem::Raycast({75.0f, 50.0f}), &first->gameObject());

    // A later canvas lies on top of an earlier one.
    auto overlay = UiFactory::CreateOverlayCanvas("Overlay");
    auto cover = MakeTarget("Cover", {0.0f, 0.0f}, &overlay->rectTransform());
    EXPECT_EQ(EventSystem::Raycast({25.0f, 50.0f}), &cover->gameObject());

    // A mask hides the parts of its children outside its own rect.
    auto masked = MakeTarget("Masked", {200.0f, 200.0f});
    masked->gameObject().AddComponent<Mask>();
    auto inside = MakeTarget("Inside", {50.0f, 50.0f}, masked->GetComponent<RectTransform>().Get());
    // Masked covers (200, 200)-(300, 300) and Inside (250, 250)-(350, 350). The point 260 lies in
    // both, and the child is on top; 340 lies in Inside but beyond the mask, so nothing is hit.
    EXPECT_EQ(EventSystem::Raycast({260.0f, 260.0f}), &inside->gameObject());
    EXPECT_EQ(EventSystem::Raycast({340.0f, 340.0f}), nullptr);
}

TEST_F(EventSystemTest, NestedTurnedAndScaledRectsAreHitWhereTheirOwnTestSaysSo) {
    // Stretched, turned and scaled rects three deep, and a rect under a plain object among them:
    // the walk down the canvas must hit each graphic exactly where its own rect says it holds
    // the point.
    auto outer = UiFactory::CreateRect("Outer", canvas->rectTransform(),
                                       {{0.1f, 0.1f}, {0.9f, 0.9f}, {0.0f, 0.0f}, {10.0f, -5.0f}});
    outer->setLocalRotationZ(15.0f);
    outer->setLocalScale({1.5f, 1.5f, 1.0f});
    auto middle = UiFactory::CreateRect("Middle", *outer, {{0.2f, 0.3f}, {0.8f, 0.7f}, {-10.0f, 20.0f}, {0.0f, 0.0f}});
    middle->setLocalRotationZ(-30.0f);
    auto leaf = UiFactory::CreateRect("Leaf", *middle, {{0.5f, 0.5f}, {0.5f, 0.5f}, {60.0f, 40.0f}, {5.0f, 5.0f}, {0.2f, 0.7f}});
    leaf->setLocalScale({1.2f, 0.8f, 1.0f});
    leaf->gameObject().AddComponent<Image>();
    // Under a plain object a rect sits where its Transform puts it.
    auto plain = GameObject::Create("Plain");
    plain->transform().SetParent(&middle->transform(), false);
    plain->transform().setPosition({300.0f, 200.0f, 0.0f});
    // CreateRect takes a RectTransform as parent, which Plain does not have. The rect is therefore
    // made under the canvas first and then moved.
    auto loose = UiFactory::CreateRect("Loose", canvas->rectTransform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {50.0f, 30.0f}});
    loose->transform().SetParent(&plain->transform(), false);
    // Set after the change of parent, because the position is meant relative to Plain.
    loose->transform().setLocalPosition({10.0f, -5.0f, 0.0f});
    loose->setLocalRotationZ(40.0f);
    loose->gameObject().AddComponent<Image>();

    int leafHits = 0;
    int looseHits = 0;
    // Steps of 8 px are exact in float, so both edges are included: 101 x 76 points.
    for (float x = 0.0f; x <= 800.0f; x += 8.0f) {
        for (float y = 0.0f; y <= 600.0f; y += 8.0f) {
            const Vector2 p{x, y};
            // The later sibling's subtree (under Plain) lies on top.
            const GameObject* expected = loose->ContainsScreenPoint(p)  ? &loose->gameObject()
                                         : leaf->ContainsScreenPoint(p) ? &leaf->gameObject()
                                                                        : nullptr;
            // An assert, so that a wrong walk stops at the first bad point with its coordinates
            // instead of reporting thousands of them.
            ASSERT_EQ(EventSystem::Raycast(p), expected) << "at " << x << ", " << y;
            leafHits += expected == &leaf->gameObject() ? 1 : 0;
            looseHits += expected == &loose->gameObject() ? 1 : 0;
        }
    }
    // Guards against a layout in which the rects are hardly ever hit and the comparison passes on
    // nullptr alone. The leaf is 60 * 1.2 * 1.5 = 108 by 40 * 0.8 * 1.5 = 48 px, roughly 81 grid
    // points where nothing covers it.
    EXPECT_GT(leafHits, 20);
    EXPECT_GT(looseHits, 10);
}

// A graphic of the game's own kind that refines its hit: only the left half of its rect.
class LeftHalfImage : public Image {
public:
    // Compares screen coordinates, so x below 50 is the left half only for a 100 wide object at
    // the screen's left edge, as the cases below place it.
    bool Raycast(Vector2 aScreenPoint) const override {
        return Image::Raycast(aScreenPoint) && aScreenPoint.x < 50.0f;
    }
};

TEST_F(EventSystemTest, RaycastsFindEveryKindOfGraphicWhereverItsRectSits) {
    // Each case: a 100 x 100 object at the canvas's lower-left corner holding the graphic, with
    // a behaviour of no UI family before it; where aRectLater, the rect is added after the
    // graphic's neighbours rather than right after the Transform.
    struct Case {
        const char* name;
        bool rectLater;
        // A function rather than a type, so one table can hold different graphics as well as a
        // label whose target flag is changed after adding.
        std::function<void(GameObject&)> addGraphic;
        Vector2 point;
        bool hit;
    };
    const std::vector<Case> cases = {
        {"image", false, [](GameObject& o) { o.AddComponent<Image>(); }, {75.0f, 50.0f}, true},
        {"label made a target", false, [](GameObject& o) { o.AddComponent<Label>()->setRaycastTarget(true); }, {75.0f, 50.0f}, true},
        {"label as made", false, [](GameObject& o) { o.AddComponent<Label>(); }, {75.0f, 50.0f}, false},
        {"refined, inside", false, [](GameObject& o) { o.AddComponent<LeftHalfImage>(); }, {25.0f, 50.0f}, true},
        {"refined, outside", false, [](GameObject& o) { o.AddComponent<LeftHalfImage>(); }, {75.0f, 50.0f}, false},
        {"rect added last", true, [](GameObject& o) { o.AddComponent<Image>(); }, {75.0f, 50.0f}, true},
        {"rect added last, outside", true, [](GameObject& o) { o.AddComponent<Image>(); }, {150.0f, 50.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto object = GameObject::Create(c.name);
        // Stands in front of the graphic as a component that is not one; the search must look past
        // it.
        object->AddComponent<Recorder>()->log = &log;
        Ref<RectTransform> rect;
        if (!c.rectLater) rect = object->AddComponent<RectTransform>();
        c.addGraphic(*object);
        if (c.rectLater) rect = object->AddComponent<RectTransform>();
        // The layout is set by hand once both parts exist, so that it is the same for either order
        // of adding them.
        rect->setAnchorMin({0.0f, 0.0f});
        rect->setAnchorMax({0.0f, 0.0f});
        rect->setPivot({0.0f, 0.0f});
        rect->setSizeDelta({100.0f, 100.0f});
        object->transform().SetParent(&canvas->transform(), false);
        EXPECT_EQ(EventSystem::Raycast(c.point), c.hit ? object.Get() : nullptr);
        // Each case uses the same corner. If this object stayed, a later case expecting nullptr,
        // such as the unchanged label, would hit it instead.
        Object::DestroyImmediate(*object);
    }
}

TEST_F(EventSystemTest, QueuedPointersAreDispatchedByTheNextFrame) {
    auto button = UiFactory::CreateRect("Button", canvas->rectTransform(),
                                        {{0.0f, 0.0f}, {0.0f, 0.0f}, {100.0f, 100.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
    button->gameObject().AddComponent<Image>();
    auto b = button->gameObject().AddComponent<Button>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    EventSystem::PointerDown(kMousePointerId, {50.0f, 50.0f});
    EventSystem::PointerUp(kMousePointerId, {50.0f, 50.0f});
    // Queuing alone must not call the listener; the frame run below does the dispatching.
    EXPECT_EQ(clicks, 0);
    PlayerLoop::RunFrame(1.0 / 60.0);
    EXPECT_EQ(clicks, 1);

    // Window events: pointer 0 is the mouse, touch pointer 1 is finger 0.
    const WindowEvent events[] = {WindowEvent::Pointer(WindowEventType::PointerDown, 1, {50.0f, 50.0f}),
                                  WindowEvent::Pointer(WindowEventType::PointerUp, 1, {50.0f, 50.0f})};
    // Goes through the window event path instead of the direct calls, but also waits for the next
    // frame.
    EventSystem::Feed(events);
    PlayerLoop::RunFrame(1.0 / 60.0);
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, OtherMouseButtonsDoNotClickButtons) {
    auto button = UiFactory::CreateRect("Button", canvas->rectTransform(),
                                        {{0.0f, 0.0f}, {0.0f, 0.0f}, {100.0f, 100.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
    button->gameObject().AddComponent<Image>();
    auto b = button->gameObject().AddComponent<Button>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    // Same place and same button setup as a working click; only the pointer button differs.
    EventSystem::PointerDown(kMousePointerId, {50.0f, 50.0f}, PointerButton::Right);
    EventSystem::PointerUp(kMousePointerId, {50.0f, 50.0f}, PointerButton::Right);
    Step();
    EXPECT_EQ(clicks, 0);
}

} // namespace
