/*
 * Drives a single pool container directly, without the registry, and checks how it hands out,
 * stores, grows and refuses objects. Tests build a container from a preset item through Make,
 * which gives it a new "Pool" object as parent, then take with Get and give back with Add or
 * ReturnToPool. Outcomes are read from StoredCount and GrowCount, from the captured warnings and
 * from the shared Journal, where the template's PoolSpy writes an entry for each pool event.
 * Creating a container already stores its initial objects, so the journal can hold entries before
 * a test's first take.
 */
#include "Libraries/Hivekit/Pools/KivPoolContainer.h"

#include "PoolTestKit.h"

#include <gmock/gmock.h>

using namespace PoolTests;
using Hivekit::Pools::KivPoolContainer;
using Hivekit::Pools::KivPoolable;
using Platform::Ref;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class KivPoolContainerTest : public PoolFixture {
protected:
    std::shared_ptr<KivPoolContainer> Make(const Hivekit::Pools::KivPoolPreset::Item& aItem) {
        return KivPoolContainer::Create(aItem, Platform::RefTo(Platform::GameObject::Create("Pool")->transform()));
    }
};

struct GrowthCase {
    const char* label;
    int initialSize;
    bool isGrow;
    bool isLimitCapacity;
    int maxCapacity;
    // One letter per take: S from the stack, G grown on demand, x nothing.
    const char* takes;
    // GrowCount includes the initial objects: "SSGxx" from size 2 with cap 3 ends at 2 + 1 = 3,
    // and refused takes add nothing.
    int finalGrowCount;
};

class GrowthTable : public KivPoolContainerTest, public testing::WithParamInterface<GrowthCase> {};

TEST_P(GrowthTable, TakesFromTheStackThenGrowsUpToTheCap) {
    const GrowthCase& c = GetParam();
    auto pool = Make(MakeItem(PooledTemplate("Shot"), c.initialSize, c.isGrow, c.isLimitCapacity, c.maxCapacity));
    std::string seen;
    std::vector<Ref<KivPoolable>> taken;
    // The expected string also sets how many takes are made. Nothing is given back inside the
    // loop, so the stack can only shrink.
    for (std::size_t i = 0; c.takes[i] != '\0'; ++i) {
        // Get returns the same type for a stored and a grown object, so a rise of the count across
        // the call is what tells G from S.
        const int before = pool->GrowCount();
        auto object = pool->Get();
        if (!object) {
            seen += 'x';
            continue;
        }
        EXPECT_TRUE(object->gameObject().activeSelf());
        for (const auto& earlier : taken) EXPECT_FALSE(earlier == object) << "handed out twice";
        taken.push_back(object);
        seen += pool->GrowCount() > before ? 'G' : 'S';
    }
    EXPECT_EQ(seen, c.takes);
    EXPECT_EQ(pool->GrowCount(), c.finalGrowCount);
    EXPECT_TRUE(Warnings().empty()) << "an empty pool refuses without a message";
}

// The cap counts objects made, not objects stored: with 3 initial objects and a cap of 3, the
// stack is empty at the fourth take and growth is still refused. With isGrow false the cap plays
// no part, so size 2 with cap 5 gives two objects and then nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, GrowthTable,
    testing::Values(GrowthCase{"EmptyNoGrow", 0, false, false, 0, "xxx", 0},
                    GrowthCase{"GrowsOnceToTheCap", 2, true, true, 3, "SSGxx", 3},
                    GrowthCase{"FullAtTheCapNeverGrows", 3, true, true, 3, "SSSxx", 3},
                    GrowthCase{"UncappedGrowth", 1, true, false, 0, "SGGG", 4},
                    GrowthCase{"NoGrowKeepsTheInitialOnes", 2, false, true, 5, "SSx", 2}),
    [](const testing::TestParamInfo<GrowthCase>& aInfo) { return std::string(aInfo.param.label); });

TEST_F(KivPoolContainerTest, LastStoredIsFirstTaken) {
    auto pool = Make(MakeItem(PooledTemplate("Shot"), 0, true));
    // Populate makes an object without storing it, so the count of 2 comes from the two Add calls
    // alone.
    auto a = pool->Populate();
    auto b = pool->Populate();
    pool->Add(a);
    pool->Add(b);
    EXPECT_EQ(pool->StoredCount(), 2);
    EXPECT_TRUE(pool->Get() == b);
    EXPECT_TRUE(pool->Get() == a);
}

TEST_F(KivPoolContainerTest, GrownObjectGivenBackIsStoredLikeTheOthers) {
    auto pool = Make(MakeItem(PooledTemplate("Shot"), 2, true, true, 3));
    // A braced list is evaluated left to right, so out[2] is the object grown after both initial
    // ones were taken. It is also returned last, which puts it on top of the stack for the final
    // take.
    std::vector<Ref<KivPoolable>> out{pool->Get(), pool->Get(), pool->Get()};
    for (auto& object : out) object->ReturnToPool();
    EXPECT_EQ(pool->StoredCount(), 3);
    EXPECT_FALSE(out[2]->gameObject().activeSelf());
    EXPECT_TRUE(pool->Get() == out[2]);
}

TEST_F(KivPoolContainerTest, InitialObjectsPassTheStorePathOnceAndEndInactive) {
    auto pool = Make(MakeItem(PooledTemplate("Shot"), 2));
    // One entry per initial object, with active=1 because the event runs before the object is
    // switched off. No extracted entry may appear, since nothing was taken yet.
    EXPECT_THAT(Journal(), ElementsAre("placed-event Shot active=1 x=7", "placed-event Shot active=1 x=7"));
    auto object = pool->Get();
    EXPECT_EQ(object->transform().parent(), pool->Parent().Get());
    pool->Add(object);
    EXPECT_FALSE(object->gameObject().activeSelf());
}

TEST_F(KivPoolContainerTest, TakeAndStorePathsRunOneShotThenEventThenActiveFlag) {
    auto pool = Make(MakeItem(PooledTemplate("Shot"), 1));
    // Drops the entry written when the initial object was stored, so that only the takes and
    // returns below are compared.
    Journal().clear();
    auto top = pool->Get(); // the first take has no one-shot set
    auto spy = top->GetComponent<PoolSpy>();
    top->OnReturned([&] { spy->Note("returned-once"); });
    top->ReturnToPool();
    // Set while the object lies in the pool, so it waits for the next take.
    top->OnExtracted([&] { spy->Note("extracted-once"); });
    auto again = pool->Get();
    ASSERT_TRUE(again == top);
    // Five entries: one for the first take, two for the return and two for the second take. Takes
    // show active=0 and returns active=1, because in both directions the handlers run before the
    // flag changes.
    EXPECT_THAT(Journal(), ElementsAre("extracted-event Shot active=0 x=7", "returned-once Shot active=1 x=7",
                                       "placed-event Shot active=1 x=7", "extracted-once Shot active=0 x=7",
                                       "extracted-event Shot active=0 x=7"));
    EXPECT_TRUE(top->gameObject().activeSelf());
}

TEST_F(KivPoolContainerTest, OneShotSetFromInsideItselfIsLost) {
    auto pool = Make(MakeItem(PooledTemplate("Shot"), 1));
    auto object = pool->Get();
    int first = 0;
    int second = 0;
    object->OnReturned([&] {
        ++first;
        // This registration happens while the outer callback is still running and does not survive
        // it. The second return therefore runs neither callback, leaving first at 1 and second at
        // 0.
        object->OnReturned([&] { ++second; });
    });
    object->ReturnToPool();
    pool->Get();
    object->ReturnToPool();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(KivPoolContainerTest, TemplateWithoutPoolableWarnsCountsAndLeavesTheCopyOrphaned) {
    // Making the one initial object fails in two stages: the copy has no KivPoolable, which gives
    // the first warning, and the empty result is then passed on to be stored, which gives the
    // second.
    auto pool = Make(MakeItem(MakeTemplate(R"({"name": "Bare", "components": [{"type": "PoolTests.Marker"}]})"), 1, true));
    EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("Component `KivPoolable` not found for the prefab `Bare`."),
                                        HasSubstr("Can't add object into pool because it is null!")));
    EXPECT_THAT(Warnings()[0], testing::StartsWith("[Editor] "));
    EXPECT_EQ(pool->GrowCount(), 1);
    EXPECT_EQ(pool->StoredCount(), 0);
    auto orphan = Platform::GameObject::Find("Bare");
    ASSERT_TRUE(orphan);
    EXPECT_EQ(orphan->transform().parent(), nullptr) << "the copy is left where it was made";

    EXPECT_FALSE(pool->Get()) << "a take that needed the object gives nothing";
    // The failed take is counted too, so GrowCount follows attempts and not usable objects.
    EXPECT_EQ(pool->GrowCount(), 2);
}

TEST_F(KivPoolContainerTest, StoringNothingWarnsAndChangesNothing) {
    auto pool = Make(MakeItem(PooledTemplate("Shot"), 1));
    pool->Add({});
    EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("Can't add object into pool because it is null!")));
    EXPECT_EQ(pool->StoredCount(), 1);
}

TEST_F(KivPoolContainerTest, HasGrowsAnEmptyPoolWhateverTheCap) {
    // With growth off and a cap of 0, Get would give nothing. Has needs an object to inspect, so
    // it makes one regardless and leaves it stored.
    auto pool = Make(MakeItem(PooledTemplate("Shot"), 0, false, true, 0));
    EXPECT_TRUE(pool->Has<Marker>());
    EXPECT_EQ(pool->GrowCount(), 1);
    EXPECT_EQ(pool->StoredCount(), 1);
    EXPECT_FALSE(pool->Has<Other>());
    EXPECT_EQ(pool->GrowCount(), 1) << "a stored object answers without growing";
}

TEST_F(KivPoolContainerTest, TypedTakeWithoutTheComponentKeepsTheObjectInThePool) {
    auto pool = Make(MakeItem(PooledTemplate("Shot"), 1));
    // The component is checked before the object leaves the stack. The pool holds one object and
    // may not grow, so the Marker take below can only succeed if this one left it in place.
    EXPECT_FALSE(pool->Get<Other>());
    EXPECT_EQ(pool->StoredCount(), 1);
    EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("Object `Shot` has no component `PoolTests.Other`")));
    EXPECT_TRUE(pool->Get<Marker>());
}

TEST_F(KivPoolContainerTest, ObjectDestroyedWhileStoredIsPassedOver) {
    auto pool = Make(MakeItem(PooledTemplate("Shot"), 2));
    auto top = pool->Get();
    auto below = pool->Get();
    pool->Add(below);
    // Stored last, so the object destroyed next is the one on top of the stack, and the following
    // Get has to step over it to reach the one below.
    pool->Add(top);
    Platform::Object::DestroyImmediate(top->gameObjectRef());
    EXPECT_FALSE(top->Pool()) << "a destroyed poolable has no pool";
    EXPECT_TRUE(pool->Get() == below);
}

} // namespace
