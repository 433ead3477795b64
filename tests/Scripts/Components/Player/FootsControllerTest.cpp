/*
 * Checks how FootsController plants, replants, sways and freezes a creature's legs, by running
 * frames of 1/64 s and then reading the busy flags, feet and line points. A test builds its
 * creature with Make, whose start runs in the next frame, or with MakePlanted, which also waits
 * out the first planting and turns the stick on. From then on the test steers through the stick's
 * fields, which reach the controller through OnUpdate in each frame. A step spans several frames:
 * the foot turns busy, its line is erased, the foot jumps, and the line is built back before busy
 * clears.
 */
#include "FootsFixture.h"

#include "Platform/Core/Context.h"
#include "Platform/Core/Time.h"
#include "Platform/Log/Debug.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Render/SceneRenderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Platform;
using namespace FootsTest;
using ::testing::ElementsAre;

namespace {

// Adds rebuilding and lookup helpers to the fixture. Legs are named by their index in legs, which
// is the order the setup lists them in, so expected results can be written as plain lists of
// numbers.
class FootsControllerTest : public FootsFixture {
protected:
    // Back to an empty world with a fresh scripted random (for tables that rebuild).
    void Fresh() {
        Platform::Context::Current().Reset();
        // Make appends to legs, so entries from the previous row would stay in front and shift
        // every index.
        legs.clear();
        random = std::make_shared<ScriptedRandom>();
        // A new source also drops draws that the previous row pushed but did not use, so they
        // cannot reach the next row.
        Random::SetSource(random);
    }
    // Indices come out in ascending order whatever order the legs were picked in, so this tells
    // which legs are busy but not which was chosen first.
    std::vector<int> BusyLegs() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < legs.size(); ++i)
            if (legs[i].foot->Busy) out.push_back(static_cast<int>(i));
        return out;
    }
    // Compares references, not contents. A foot outside the fixture's list gives -1, which matches
    // no expected index and so fails the comparison.
    int IndexOf(const Ref<Zumbrat::Foot>& aFoot) const {
        for (std::size_t i = 0; i < legs.size(); ++i)
            if (legs[i].foot == aFoot) return static_cast<int>(i);
        return -1;
    }
    // False if any coordinate is NaN or infinite, since one bad coordinate is enough to spoil a
    // drawn point.
    static bool Finite(const Vector3& aPoint) {
        return std::isfinite(aPoint.x) && std::isfinite(aPoint.y) && std::isfinite(aPoint.z);
    }
};

TEST_F(FootsControllerTest, StartDetachesTheFeetGathersTheNavigationPointsAndPlantsEveryLeg) {
    Make();
    // Added after Make but before the first frame, so it already exists, inactive, when the
    // controller's start gathers the points.
    const auto hidden = Child("Hidden", *navigationParent, {0, 0, 1});
    hidden->gameObject().SetActive(false);
    std::vector<Vector3> before;
    // World positions taken while the feet still hang under the creature; the start must change
    // their parent without moving them.
    for (const auto& leg : legs) before.push_back(leg.end->position());

    Frames(1);
    for (std::size_t i = 0; i < legs.size(); ++i) {
        EXPECT_EQ(legs[i].end->parent(), &holder->transform()) << "the feet no longer move with the creature";
        EXPECT_EQ(legs[i].end->position(), before[i]);
        EXPECT_EQ(legs[i].sway->amplitudeY, 0.04f);
        // The default erase time of 0.075 s is longer than one frame of about 0.016 s, so the
        // first planting is still under way here.
        EXPECT_TRUE(legs[i].foot->Busy);
    }
    ASSERT_EQ(feet->NavigationPoints.size(), 3u) << "the parent and its active children";
    EXPECT_EQ(feet->NavigationPoints[0], navigationParent);
    for (const auto& point : feet->NavigationPoints) EXPECT_NE(point, hidden);
    // The timer begins at the full delay between decisions, so the first push of the stick is
    // answered at once instead of after a wait.
    EXPECT_EQ(feet->timer(), 0.085f);

    EXPECT_GT(Settle(), 0);
    for (const auto& leg : legs) {
        EXPECT_EQ(leg.end->position(), feet->TargetPoints[0]->position()) << "the scripted random picks the first";
        EXPECT_EQ(leg.line->positionCount(), 50) << "the build leaves the last point hidden";
        EXPECT_EQ(leg.line->GetPosition(0), leg.body->position());
    }
    // The target points travel with the creature but the detached foot must not: it stays at (-1,
    // 0, -1), where the first target was at planting time.
    creature->transform().Translate({0, 0, 5}, true);
    EXPECT_EQ(legs[0].end->position(), Vector3(-1, 0, -1));
}

// Each row fixes the stick and lists the frames in which a replant must be decided. The delay is
// 0.085 s: five frames give 0.078 s, too little, and six give 0.094 s, so decisions fall on frames
// 0, 6, 12 and 18. Both bounds are strict: a push of exactly 0.35 does nothing, and neither does a
// hold of exactly 2 s. An idle stick blocks decisions even when push and hold are both large.
TEST_F(FootsControllerTest, ReplantDecisionsFollowTheStickAndComeOncePerDelay) {
    // Every navigation point is behind the body, so there is always a rear leg to move.
    struct Case {
        const char* name;
        float magnitude;
        std::function<float(int)> threshold;
        bool idle;
        int frames;
        std::vector<int> decisions;
    };
    // Wraps a fixed hold time as a function of the frame, so constant rows and the growing row
    // share one type.
    const auto held = [](float aSeconds) { return [aSeconds](int) { return aSeconds; }; };
    const Case cases[] = {
        {"pushed beyond the bound", 0.36f, held(0.0f), false, 20, {0, 6, 12, 18}},
        {"pushed to the bound", 0.35f, held(0.0f), false, 20, {}},
        {"short hold", 0.3f, held(1.0f), false, 20, {}},
        {"long hold", 0.3f, held(2.1f), false, 20, {0, 6, 12, 18}},
        {"released", 1.0f, held(3.0f), true, 20, {}},
        // The hold timer as the movement system keeps it: one frame's time more each frame.
        {"growing hold", 0.3f, [](int aFrame) { return static_cast<float>((aFrame + 1) * kFrame); }, false, 150,
         {128, 134, 140, 146}},
    };
    for (const Case& c : cases) {
        Fresh();
        MakePlanted();
        stick->magnitude = c.magnitude;
        stick->idle = c.idle;
        // The script runs before OnUpdate in the same frame, so the controller sees this frame's
        // hold time and not the last one's.
        stick->script = [this, &c](int aFrame) { stick->threshold = c.threshold(aFrame); };
        std::vector<int> decisions;
        std::vector<int> replants;
        for (int frame = 0; frame < c.frames; ++frame) {
            const auto busyBefore = BusyLegs();
            Frames(1);
            // A decision resets the timer and the same frame's time is then added, so reading
            // exactly one frame's time marks a decision made in this very frame.
            if (feet->timer() == static_cast<float>(kFrame)) decisions.push_back(frame);
            // Compares only the number of busy legs, so a leg finishing in the same frame as
            // another starts would hide the start.
            if (BusyLegs().size() > busyBefore.size()) replants.push_back(frame);
        }
        EXPECT_EQ(decisions, c.decisions) << c.name;
        EXPECT_EQ(replants, c.decisions) << c.name;
    }
}

TEST_F(FootsControllerTest, OneStepErasesTheLineFromItsEndMovesTheFootAndBuildsItBack) {
    CreatureSetup setup;
    setup.legs = {{{0, 0, -1}}};
    setup.targets = {{0, 0, -1}};
    // Exactly eight frames of 1/64 s, and both numbers are exact in binary, so the point counts
    // below do not depend on rounding.
    setup.delayToHideLine = 0.125f;
    MakePlanted(setup);
    const LegParts& leg = legs[0];
    stick->magnitude = 1.0f;
    // Pushes in the first frame only; a stick held longer would start another step once this one
    // ended and disturb the counts.
    stick->script = [this](int aFrame) { stick->magnitude = aFrame == 0 ? 1.0f : 0.0f; };

    std::vector<int> counts;
    std::vector<bool> busy;
    int movedAt = -1;
    for (int frame = 0; frame < 17; ++frame) {
        const Vector3 before = leg.end->position();
        Frames(1);
        counts.push_back(leg.line->positionCount());
        busy.push_back(leg.foot->Busy);
        // Keeps the first frame in which the foot is elsewhere; a later move would not overwrite
        // it.
        if (movedAt < 0 && leg.end->position() != before) movedAt = frame;
        // A fully erased line has no point 0 to read.
        if (leg.line->positionCount() > 0) {
            EXPECT_EQ(leg.line->GetPosition(0), leg.body->position()) << frame;
        }
    }
    // The shown count is 50 times the remaining share, rounded down: after one of eight frames 50
    // * 7/8 = 43.75 gives 43, after two 37.5 gives 37, and after eight it is 0. The build then
    // climbs through the same values. Frame 0 still shows 50 because the step only begins there.
    EXPECT_EQ(counts, (std::vector<int>{50, 43, 37, 31, 25, 18, 12, 6, 0, 6, 12, 18, 25, 31, 37, 43, 50}));
    std::vector<bool> busyUntilBuilt(17, true);
    // Busy clears in the frame that brings the count back to 50, not one frame later.
    busyUntilBuilt[16] = false;
    EXPECT_EQ(busy, busyUntilBuilt);
    EXPECT_EQ(movedAt, 8) << "the foot jumps when the erase ends";
    EXPECT_EQ(leg.end->position(), navigationParent->position()) << "the first navigation point is the parent";
    // Index 49 is the last point shown after a build; the foot itself is point 50, which is still
    // hidden, so the comparison is with the curve and not with the foot.
    EXPECT_EQ(leg.line->GetPosition(49), leg.curve->points()[49]);
}

// Each row places the feet by hand, runs one decision and checks both the ordered candidate list
// and the legs that went busy. With three candidates a draw of 0.25 moves one leg and 0.75 moves
// two; with two candidates even 0.75 moves only one.
TEST_F(FootsControllerTest, CandidatesAreTheFreeRearLegsFarthestFirst) {
    struct Case {
        const char* name;
        std::vector<Vector3> feetAt; // world positions after planting
        int busyLeg;                 // marked busy before the decision, -1 for none
        float draw;                  // the draw for how many legs move
        std::vector<int> candidates; // farthest first
        std::vector<int> moved;
    };
    // The body reference stands at the origin looking along +Z. Left, right and up are all the
    // square root of 2 away, so they tie and must keep the order of the legs; far is 3 away and
    // comes first.
    const Vector3 left(-1, 0, -1), right(1, 0, -1), up(0, 1, -1), front(0, 0, 1), far(0, 0, -3);
    const Case cases[] = {
        {"three equal, one drawn", {right, left, up, front}, -1, 0.25f, {0, 1, 2}, {0}},
        {"three equal, two drawn", {right, left, up, front}, -1, 0.75f, {0, 1, 2}, {0, 1}},
        {"farthest first", {right, left, far, front}, -1, 0.75f, {2, 0, 1}, {0, 2}},
        {"two candidates move one", {right, left, front, front}, -1, 0.75f, {0, 1}, {0}},
        {"a busy leg is left out", {right, left, up, front}, 0, 0.25f, {1, 2}, {0, 1}},
        {"all in front", {front, front, front, front}, -1, 0.75f, {}, {}},
    };
    for (const Case& c : cases) {
        Fresh();
        MakePlanted();
        for (std::size_t i = 0; i < legs.size(); ++i) legs[i].end->setPosition(c.feetAt[i]);
        if (c.busyLeg >= 0) legs[static_cast<std::size_t>(c.busyLeg)].foot->Busy = true;
        // Pushed after planting, which makes random picks of its own and could otherwise use up
        // this draw.
        random->Push(c.draw);
        stick->magnitude = 1.0f;
        Frames(1);
        std::vector<int> candidates;
        for (const auto& foot : feet->footToMove()) candidates.push_back(IndexOf(foot));
        EXPECT_EQ(candidates, c.candidates) << c.name;
        EXPECT_EQ(BusyLegs(), c.moved) << c.name;
    }
}

TEST_F(FootsControllerTest, NoFootInFrontIsEverReplantedHoweverLongTheStickIsHeld) {
    // Targets and the only navigation point lie ahead at z = 1, so every foot is planted in front
    // of the body and stays there.
    CreatureSetup setup;
    setup.targets = {{0, 0, 1}};
    setup.navigationParent = {0, 0, 1};
    setup.navigationChildren = {};
    MakePlanted(setup);
    stick->magnitude = 1.0f;
    // Push and hold are both past their bounds, so only the lack of a rear leg can prevent a step
    // during these 200 frames, a little over 3 s.
    stick->threshold = 5.0f;
    for (int frame = 0; frame < 200; ++frame) {
        Frames(1);
        ASSERT_TRUE(BusyLegs().empty()) << frame;
    }
}

TEST_F(FootsControllerTest, IdleSwayChangesThePointsOnlyWhileTheStickIsReleased) {
    MakePlanted();
    const LegParts& leg = legs[0];
    Frames(1); // moving, not eager: the lines follow the body
    // Copied into a vector, because the comparison needs the points as they were before the next
    // frame.
    const std::vector<Vector3> moving(leg.line->positions().begin(), leg.line->positions().end());
    Frames(1);
    EXPECT_EQ(std::vector<Vector3>(leg.line->positions().begin(), leg.line->positions().end()), moving)
        << "no sway while moving";

    stick->idle = true;
    Frames(1);
    for (const auto& l : legs) {
        EXPECT_FALSE(l.curve->CanUpdate);
        EXPECT_TRUE(l.sway->CanAnimate);
        // Sets the sway's amplitude state directly on each leg before the frame whose points are
        // compared.
        l.sway->SetAmplitudeState(0.04f, 1);
    }
    EXPECT_TRUE(feet->idleState());
    const std::vector<Vector3> still(leg.line->positions().begin(), leg.line->positions().end());
    // Walks the body 4/64 = 0.0625 along z in the next frame, so a line that still followed it
    // would show a changed z.
    stick->velocity = {0, 0, 4};
    Frames(1);
    const auto swayed = leg.line->positions();
    ASSERT_EQ(swayed.size(), still.size());
    int changed = 0;
    // Leaves out the last point, which must not sway at all and is checked on its own below.
    for (std::size_t i = 0; i + 1 < swayed.size(); ++i) {
        EXPECT_EQ(swayed[i].x, still[i].x);
        EXPECT_EQ(swayed[i].z, still[i].z) << "the body walked on, the idle line does not follow it";
        changed += swayed[i].y != still[i].y ? 1 : 0;
    }
    // Asks for more than 40 changed points rather than all of them, which leaves room for points
    // where the sway adds nothing.
    EXPECT_GT(changed, 40);
    EXPECT_EQ(swayed.back(), still.back()) << "the foot stays planted";

    stick->idle = false;
    stick->velocity = {0, 0, 0};
    Frames(1);
    EXPECT_FALSE(feet->idleState());
    for (const auto& l : legs) {
        EXPECT_TRUE(l.curve->CanUpdate);
        EXPECT_FALSE(l.sway->CanAnimate);
        ASSERT_EQ(l.line->positionCount(), 51) << "leaving idle shows the whole line again";
        EXPECT_EQ(l.line->GetPosition(0), l.body->position());
        EXPECT_EQ(l.line->GetPosition(50), l.end->position());
    }
    const std::vector<Vector3> back(leg.line->positions().begin(), leg.line->positions().end());
    // With the body at rest and the sway off, further frames must leave the line exactly as it was
    // redrawn.
    Frames(2);
    EXPECT_EQ(std::vector<Vector3>(leg.line->positions().begin(), leg.line->positions().end()), back);
}

TEST_F(FootsControllerTest, ReleasingTheStickDuringAReplantLetsTheLegFinishThenSway) {
    CreatureSetup setup;
    setup.legs = {{{0, 0, -1}}};
    setup.targets = {{0, 0, -1}};
    MakePlanted(setup);
    const LegParts& leg = legs[0];
    stick->magnitude = 1.0f;
    Frames(1);
    ASSERT_TRUE(leg.foot->Busy);

    // The push stays at 1, so it is the idle flag alone that keeps a new step from starting once
    // this one ends.
    stick->idle = true;
    int frames = 0;
    // The limit keeps a leg that never finishes from hanging the test. A step takes about 0.15 s,
    // roughly ten frames, so 40 is generous.
    while (leg.foot->Busy && frames < 40) {
        EXPECT_TRUE(leg.curve->CanUpdate) << "a busy leg keeps following until its step ends";
        EXPECT_FALSE(leg.sway->CanAnimate);
        Frames(1);
        ++frames;
    }
    EXPECT_LT(frames, 40);
    // Read right after the frame in which busy cleared, so the leg must pass from stepping to
    // swaying within that frame.
    EXPECT_FALSE(leg.curve->CanUpdate);
    EXPECT_TRUE(leg.sway->CanAnimate);
    // Going idle does not reveal the hidden last point; only leaving idle brings the count to 51,
    // as checked below.
    EXPECT_EQ(leg.line->positionCount(), 50);

    stick->idle = false;
    stick->magnitude = 0.0f;
    Frames(1);
    EXPECT_TRUE(leg.curve->CanUpdate);
    EXPECT_FALSE(leg.sway->CanAnimate);
    ASSERT_EQ(leg.line->positionCount(), 51);
    EXPECT_EQ(leg.line->GetPosition(50), leg.end->position()) << "redrawn in the frame idle ends";
}

TEST_F(FootsControllerTest, SetUpdateFootsFreezesAfterOneDrawOrFollowsTheBody) {
    MakePlanted();
    // True means freeze: it draws the lines once, inside the call and without a frame, and then
    // stops the curves. False lets them follow again, but the redraw waits for the next frame.
    feet->SetUpdateFoots(true);
    for (const auto& leg : legs) {
        EXPECT_FALSE(leg.curve->CanUpdate);
        EXPECT_EQ(leg.line->GetPosition(0), leg.body->position());
    }
    const Vector3 frozen = legs[0].line->GetPosition(0);
    creature->transform().Translate({0, 20, 0}, true);
    Frames(2);
    EXPECT_EQ(legs[0].line->GetPosition(0), frozen);

    feet->SetUpdateFoots(false);
    for (const auto& leg : legs) EXPECT_TRUE(leg.curve->CanUpdate);
    Frames(1);
    EXPECT_EQ(legs[0].line->GetPosition(0), legs[0].body->position()) << "the legs follow the flying body";
}

TEST_F(FootsControllerTest, TheNullRendererShowsLegsFromTheBodyToTheGroundAfterAWalk) {
    NullRenderer backend;
    SceneRenderer::Install(backend);
    // Replaces the fixture's scripted source with the engine's own generator, seeded so that the
    // run is repeatable; the feet then spread over the points instead of all taking the first.
    Random::SetSource(nullptr);
    Random::InitState(7);
    CreatureSetup setup;
    setup.navigationParent = {0, 0, 0.8f};
    // All points lie ahead of the body at z 0.2 to 0.8, so a foot put down there falls behind only
    // as the body walks past it.
    setup.navigationChildren = {{-0.8f, 0, 0.8f}, {0.8f, 0, 0.8f}, {-0.8f, 0, 0.2f}, {0.8f, 0, 0.2f}};
    MakePlanted(setup);
    std::vector<Vector3> planted;
    for (const auto& leg : legs) planted.push_back(leg.end->position());

    // One second of walking forward with the stick pushed.
    stick->magnitude = 1.0f;
    stick->velocity = {0, 0, 2};
    for (int frame = 0; frame < 64; ++frame) {
        Frames(1);
        ASSERT_EQ(backend.Lines().size(), legs.size());
        for (std::size_t i = 0; i < legs.size(); ++i) {
            const auto points = backend.LinePoints(i);
            for (const auto& p : points) ASSERT_TRUE(Finite(p)) << frame;
            // A leg in the middle of its step can be erased completely and then has no body end to
            // check.
            if (!points.empty()) {
                EXPECT_EQ(points[0], legs[i].body->position()) << "frame " << frame << " leg " << i;
            }
        }
    }
    // A rest, then the stick taken up again without pushing: every line is whole and redrawn.
    stick->idle = true;
    stick->velocity = {0, 0, 0};
    // Sixteen frames are 0.25 s, longer than the 0.15 s of a full step, so a leg caught in
    // mid-step has time to finish.
    Frames(16);
    EXPECT_TRUE(BusyLegs().empty());
    stick->idle = false;
    stick->magnitude = 0.0f;
    Frames(1);

    const Vector3 body = creature->transform().position();
    // Sixty-four frames of 2/64 add up to exactly 2 in floating point, so an exact comparison
    // holds.
    EXPECT_EQ(body, Vector3(0, 0, 2));
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const auto points = backend.LinePoints(i);
        ASSERT_EQ(points.size(), 51u) << i;
        EXPECT_EQ(points.front(), legs[i].body->position()) << "body end at the body, leg " << i;
        EXPECT_EQ(points.back(), legs[i].end->position()) << "ground end on the foot, leg " << i;
        EXPECT_EQ(points.back().y, 0.0f) << "the foot is on the ground, leg " << i;
        EXPECT_NE(legs[i].end->position(), planted[i]) << "every foot stepped, leg " << i;
        EXPECT_LT(glm::distance(points.back(), body), 2.0f) << "the foot stays near the body, leg " << i;
    }
}

// --- Content that is missing or degenerate. ---

TEST_F(FootsControllerTest, NoLegsAtAllIsQuiet) {
    CreatureSetup setup;
    setup.legs = {};
    MakePlanted(setup);
    stick->magnitude = 1.0f;
    stick->idle = false;
    // Switches idle every ten frames: off for 0 to 9, on for 10 to 19, and so on, so 40 frames go
    // into idle twice and out of it once with an empty leg list.
    stick->script = [this](int aFrame) { stick->idle = (aFrame / 10) % 2 == 1; };
    Frames(40);
    EXPECT_TRUE(feet->footToMove().empty());
    EXPECT_THAT(AllMessages(), ::testing::IsEmpty());
}

TEST_F(FootsControllerTest, WithoutHeightCurvesTheLegsStepOnAFlatArc) {
    CreatureSetup setup;
    setup.curves = {};
    MakePlanted(setup);
    EXPECT_TRUE(BusyLegs().empty());
    stick->script = [this](int aFrame) { stick->magnitude = aFrame == 0 ? 1.0f : 0.0f; };
    Frames(1);
    ASSERT_FALSE(BusyLegs().empty());
    Settle();
    for (const auto& leg : legs) {
        ASSERT_EQ(leg.line->positionCount(), 50);
        const Vector3 a = leg.body->position();
        const Vector3 b = leg.end->position();
        // Point 25 of the points 0 to 50 is halfway along, so without a height curve it must be
        // the plain midpoint of body and foot.
        EXPECT_EQ(leg.line->GetPosition(25), a + 0.5f * (b - a)) << "straight from body to foot";
    }
}

TEST_F(FootsControllerTest, WithoutNavigationPointsAFootStaysWhereItIsAndTheLegIsBuiltBack) {
    struct Case {
        const char* name;
        bool withParent;
        bool parentActive;
    };
    const Case cases[] = {{"no parent", false, true}, {"inactive parent", true, false}};
    for (const Case& c : cases) {
        // Each row expects exactly one warning, so those of the previous row must go first.
        logs.clear();
        CreatureSetup setup;
        setup.legs = {{{0, 0, -1}}};
        setup.targets = {{0, 0, -1}};
        setup.withNavigationParent = c.withParent;
        legs.clear();
        Make(setup);
        // Must come between Make and the first frame, when the points are gathered; that is why
        // this test repeats the steps of MakePlanted by hand.
        if (!c.parentActive) navigationParent->gameObject().SetActive(false);
        Frames(1);
        Settle();
        EXPECT_TRUE(feet->NavigationPoints.empty()) << c.name;
        stick->on = true;
        stick->magnitude = 1.0f;
        stick->script = [this](int aFrame) { stick->magnitude = aFrame == 0 ? 1.0f : 0.0f; };
        const Vector3 before = legs[0].end->position();
        Frames(1);
        ASSERT_TRUE(legs[0].foot->Busy) << c.name;
        // Settle gives up at 64 frames, so a smaller result proves that the step ended by itself.
        EXPECT_LT(Settle(), 64) << c.name;
        EXPECT_EQ(legs[0].end->position(), before) << c.name;
        EXPECT_EQ(legs[0].line->positionCount(), 50) << "the leg does not vanish: " << c.name;
        EXPECT_THAT(Messages(LogType::Warning),
                    ElementsAre("FootsController has no point to put a foot on; the foot stays where it is"))
            << c.name;
        // Takes the creature and the detached feet with it, since both hang under the holder, so
        // the next row starts without them.
        Object::DestroyImmediate(holder);
    }
}

TEST_F(FootsControllerTest, WithoutTargetPointsTheStartKeepsTheFeetAndBuildsTheLegs) {
    CreatureSetup setup;
    setup.targets = {};
    Make(setup);
    std::vector<Vector3> before;
    for (const auto& leg : legs) before.push_back(leg.end->position());
    Frames(1);
    Settle();
    for (std::size_t i = 0; i < legs.size(); ++i) {
        EXPECT_FALSE(legs[i].foot->Busy);
        EXPECT_EQ(legs[i].end->position(), before[i]);
        EXPECT_EQ(legs[i].line->positionCount(), 50);
        EXPECT_EQ(legs[i].line->GetPosition(0), legs[i].body->position()) << "drawn although nothing redraws yet";
    }
    EXPECT_EQ(Messages(LogType::Warning).size(), 1u) << "said once, not per leg";
}

TEST_F(FootsControllerTest, ZeroLengthStepsCompleteWithinTheFrame) {
    CreatureSetup setup;
    setup.legs = {{{0, 0, -1}}};
    setup.targets = {{0, 0, -1}};
    setup.delayToHideLine = 0.0f;
    Make(setup);
    Frames(1);
    // With no erase time the whole planting, erase, move and build, runs inside the start's own
    // frame.
    EXPECT_FALSE(legs[0].foot->Busy) << "the start's planting ends at once";
    EXPECT_EQ(legs[0].line->positionCount(), 50);
    stick->on = true;
    stick->magnitude = 1.0f;
    Frames(1);
    EXPECT_FALSE(legs[0].foot->Busy);
    // The foot was planted at z = -1 and the navigation parent is at z = -1.5, so equality here
    // shows a real step and not a skipped one.
    EXPECT_EQ(legs[0].end->position(), navigationParent->position()) << "the step happened";
    EXPECT_EQ(legs[0].line->positionCount(), 50);
    EXPECT_EQ(feet->timer(), static_cast<float>(kFrame));
}

TEST_F(FootsControllerTest, LegsWithMissingPiecesAreSkipped) {
    CreatureSetup setup;
    setup.legs = {{{0, 0, -1}}, {{1, 0, -1}}};
    Make(setup);
    // Puts an empty reference first, so the controller meets it before any usable leg; the test's
    // own legs list keeps its indices.
    feet->Foots.insert(feet->Foots.begin(), Ref<Zumbrat::Foot>());
    legs[1].foot->Curve.Reset();
    legs[1].foot->WaveAnimation.Reset();
    Frames(1);
    Settle();
    stick->on = true;
    stick->magnitude = 1.0f;
    // Pushes for 20 frames and then rests for 20, so the incomplete legs are met while stepping as
    // well as while going idle.
    stick->script = [this](int aFrame) { stick->idle = aFrame >= 20; };
    Frames(40);
    EXPECT_FALSE(legs[1].foot->Busy);
    EXPECT_TRUE(legs[0].sway->CanAnimate) << "the whole leg went on to idle";
    EXPECT_THAT(Messages(LogType::Error), ::testing::IsEmpty());
}

TEST_F(FootsControllerTest, WithoutABodyReferenceNoFootIsBehind) {
    CreatureSetup setup;
    setup.withForward = false;
    MakePlanted(setup);
    stick->magnitude = 1.0f;
    // Long enough for four decisions at the usual pace, yet the missing reference may be reported
    // only once.
    Frames(20);
    EXPECT_TRUE(BusyLegs().empty());
    EXPECT_EQ(Messages(LogType::Warning).size(), 1u);
}

TEST_F(FootsControllerTest, AnInactiveCreatureStartsNoStep) {
    MakePlanted();
    creature->SetActive(false);
    // Called directly, because an inactive creature's stick gets no frame updates to call it
    // through.
    feet->MoveEndPoints(feet->Foots, feet->TargetPoints);
    EXPECT_TRUE(BusyLegs().empty()) << "no leg is left busy for a step that cannot run";
    EXPECT_THAT(Messages(LogType::Error), ::testing::IsEmpty());
}

TEST_F(FootsControllerTest, AListOfItsCallersOwnIsKeptUntilTheFeetArePutDown) {
    MakePlanted();
    // Hangs under the holder and away from all targets, so a foot can only get here through the
    // caller's list.
    const auto spot = Child("Spot", holder->transform(), {5, 0, 5});
    {
        // Gone before the line is erased and the foot put down.
        const Zumbrat::FootsController::PointList points{spot};
        // Returns while the lines are still being erased, and the list dies at the closing brace.
        // The controller therefore has to keep its own copy of the points for the later frames.
        feet->MoveEndPoints(feet->Foots, points);
    }
    Settle();
    for (const auto& leg : legs) EXPECT_EQ(leg.end->position(), spot->position());
    EXPECT_TRUE(BusyLegs().empty());
}

TEST_F(FootsControllerTest, CollectTakesThePiecesFromTheLegObject) {
    Make({.legs = {{{0, 0, -1}}}});
    auto& leg = legs[0];
    // Make has already collected once, so the references are emptied to show that the second call
    // fills them, including the line inside the sway component.
    leg.foot->Curve.Reset();
    leg.foot->WaveAnimation.Reset();
    leg.sway->LineRenderer.Reset();
    leg.foot->Collect();
    EXPECT_EQ(leg.foot->Curve, leg.curve);
    EXPECT_EQ(leg.foot->WaveAnimation, leg.sway);
    EXPECT_EQ(leg.sway->LineRenderer, leg.line);
    EXPECT_EQ(leg.foot->LineRendererController, leg.object->GetComponent<Zumbrat::LineRendererController>());
    EXPECT_EQ(leg.foot->LineRendererScaler, leg.object->GetComponent<Zumbrat::LineRendererScaler>());
    // Two empty references would also compare equal above, so this makes sure that both components
    // were really found.
    EXPECT_TRUE(leg.foot->LineRendererController && leg.foot->LineRendererScaler);
}

} // namespace
