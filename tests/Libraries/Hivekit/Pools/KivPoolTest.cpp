/*
 * Checks the static registry KivPool, which keeps containers in the order they were added and
 * finds them by name or by the hash of the name. Tests add pools built with MakeItem, take objects
 * through the various Get forms and give them back by calling ReturnToPool on the object, which
 * finds its container through its own link. The containers and their common parent are static
 * state shared by all callers, and resetting the current Context empties the list.
 */
#include "Libraries/Hivekit/Pools/KivPool.h"

#include "Platform/Core/Context.h"
#include "Platform/Math/QuaternionMath.h"
#include "PoolTestKit.h"

#include <gmock/gmock.h>

using namespace PoolTests;
using Hivekit::Pools::KivPool;
using Hivekit::Pools::KivPoolable;
using Platform::Ref;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// 32-bit FNV-1a, as signed int32.
static_assert(Hivekit::Pools::KivPoolHash("") == static_cast<std::int32_t>(2166136261u));
// The checks run at compile time, so KivPoolHash must stay usable in constant expressions. The top
// bit is set in this value, which makes it negative as an int32.
static_assert(Hivekit::Pools::KivPoolHash("a") == static_cast<std::int32_t>(0xE40C292Cu));
static_assert(Hivekit::Pools::KivPoolHash("foobar") == static_cast<std::int32_t>(0xBF9CF968u));

class KivPoolTest : public PoolFixture {};

TEST_F(KivPoolTest, PoolsLiveUnderTheRegistryParentAndTheirObjectsUnderThem) {
    auto root = Platform::GameObject::Create("Pools");
    // The parent is set before the pool is added, so that the new pool's object is created under
    // it.
    KivPool::SetParent(Platform::RefTo(root->transform()));
    KivPool::Add(MakeItem(PooledTemplate("Pop"), 2));
    ASSERT_EQ(root->transform().childCount(), 1u);
    Platform::Transform& poolObject = root->transform().GetChild(0);
    EXPECT_EQ(poolObject.name(), "Pop");
    EXPECT_EQ(poolObject.childCount(), 2u);
    EXPECT_EQ(poolObject.GetChild(0).name(), "Pop") << "copies keep the template's name";
    EXPECT_FLOAT_EQ(poolObject.GetChild(0).position().x, 7.0f) << "and its world position";

    KivPool::SetParent({});
    KivPool::Add(MakeItem(PooledTemplate("Loose"), 0));
    EXPECT_EQ(KivPool::GetContainer("Loose")->Parent()->parent(), nullptr) << "at the scene root without a parent";
}

TEST_F(KivPoolTest, DuplicateNamesMakeTwoPoolsAndLookupsReachTheFirst) {
    KivPool::Add(MakeItem(PooledTemplate("Dup"), 1));
    KivPool::Add(MakeItem(PooledTemplate("Dup"), 1));
    const auto& pools = KivPool::Containers();
    ASSERT_EQ(pools.size(), 2u);
    EXPECT_EQ(KivPool::GetContainer("Dup"), pools[0]);
    EXPECT_EQ(KivPool::GetContainer(KivPool::Hash("Dup")), pools[0]);
    // Both lookups stop at the first match. When the first pool runs empty, the next take gives
    // nothing, although the second pool of that name still holds an object.
    auto taken = KivPool::Get<KivPoolable>("Dup");
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->Pool(), pools[0]);
    EXPECT_FALSE(KivPool::Get<KivPoolable>("Dup")) << "the first pool is empty now and may not grow";
    EXPECT_EQ(pools[1]->StoredCount(), 1);
}

TEST_F(KivPoolTest, UnknownNameWarnsWithTheHashNumber) {
    EXPECT_FALSE(KivPool::Get(KivPool::Hash("Nope")));
    EXPECT_FALSE(KivPool::Get<Marker>("Nope"));
    // Lookups by name also report the hash, printed as a signed number, so both calls give the
    // same text.
    const std::string expected = "Can't find the `" + std::to_string(KivPool::Hash("Nope")) + "` in the pool!";
    EXPECT_THAT(Warnings(), ElementsAre(HasSubstr(expected), HasSubstr(expected)));
    EXPECT_THAT(Warnings()[0], HasSubstr("KivPool"));
    EXPECT_EQ(KivPool::GetContainer("Nope"), nullptr);
}

TEST_F(KivPoolTest, ReturningAnObjectNoPoolMadeWarns) {
    auto loose = Platform::GameObject::Create("Loose")->AddComponent<KivPoolable>();
    // ReturnToPool gives back a reference to the object itself for chaining, even when it refuses.
    EXPECT_EQ(&loose->ReturnToPool(), loose.Get());
    EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("Object `Loose` is not polled and trying to returning to the pool.")));
    EXPECT_TRUE(loose->gameObject().activeSelf()) << "nothing else happens";
}

TEST_F(KivPoolTest, PositionFormsSetThePoseAfterTheHandlersRan) {
    KivPool::Add(MakeItem(PooledTemplate("Pop"), 2));
    // Removes the entries from storing the two initial objects.
    Journal().clear();
    auto moved = KivPool::Get("Pop", Platform::Vector3(3.0f, 1.0f, 2.0f));
    ASSERT_TRUE(moved);
    // The handler still saw the template's x = 7, although the caller asked for 3. A handler
    // therefore can't rely on the requested pose, and a position it sets itself is overwritten.
    EXPECT_THAT(Journal(), ElementsAre("extracted-event Pop active=0 x=7"));
    EXPECT_FLOAT_EQ(moved->transform().position().x, 3.0f);

    const auto turn = Platform::QuaternionMath::Euler(0.0f, 90.0f, 0.0f);
    auto turned = KivPool::Get<Marker>(KivPool::Hash("Pop"), Platform::Vector3(5.0f, 0.0f, 0.0f), turn);
    ASSERT_TRUE(turned);
    EXPECT_FLOAT_EQ(turned->transform().position().x, 5.0f);
    // The dot product of two unit quaternions is 1 when they are equal, so one comparison covers
    // all four parts.
    EXPECT_NEAR(glm::dot(turned->transform().rotation(), turn), 1.0f, 1e-5f);
}

TEST_F(KivPoolTest, StoredObjectKeepsThePoseAndParentItWasReturnedWith) {
    KivPool::Add(MakeItem(PooledTemplate("Pop"), 1));
    auto holder = Platform::GameObject::Create("Holder");
    auto taken = KivPool::Get<KivPoolable>("Pop");
    taken->transform().SetParent(&holder->transform());
    taken->transform().setPosition(Platform::Vector3(-4.0f, 0.0f, 0.0f));
    // Storing changes neither parent nor position, so the object stays under the holder and the
    // next taker finds it there at x = -4. Callers that need a clean pose have to set it
    // themselves.
    taken->ReturnToPool();
    auto again = KivPool::Get<KivPoolable>("Pop");
    ASSERT_TRUE(again == taken);
    EXPECT_EQ(again->transform().parent(), &holder->transform());
    EXPECT_FLOAT_EQ(again->transform().position().x, -4.0f);
}

TEST_F(KivPoolTest, PoolNamesAndGrowthReport) {
    KivPool::Add(MakeItem(PooledTemplate("Pop"), 2));
    KivPool::Add(MakeItem(MakeTemplate(R"({"name": "Plain", "components": [{"type": "Hivekit.Pools.KivPoolable"}]})"), 0));
    KivPool::Add(MakeItem(PooledTemplate("Spark"), 1));
    EXPECT_THAT(KivPool::GetPoolNames(), ElementsAre("Pop", "Plain", "Spark"));

    std::vector<std::string> target{"Earlier"};
    // Names are appended and the existing "Earlier" is kept. Plain is left out for having no
    // Marker, but since it started empty, an object had to be made to find that out.
    KivPool::GetPoolNames<Marker>(target);
    EXPECT_THAT(target, ElementsAre("Earlier", "Pop", "Spark"));
    EXPECT_EQ(KivPool::GetContainer("Plain")->GrowCount(), 1) << "Has<T> grew the empty pool";

    // Clears earlier log messages so that only the output of DebugInfo is compared.
    logs.clear();
    KivPool::DebugInfo();
    // The numbers include initial objects: Pop has its 2 and Spark its 1, while Plain's 1 comes
    // from the Marker query above.
    EXPECT_THAT(Messages(Platform::LogType::Log),
                ElementsAre(HasSubstr("Pool `Pop` grew by 2"), HasSubstr("Pool `Plain` grew by 1"),
                            HasSubstr("Pool `Spark` grew by 1")));
}

TEST_F(KivPoolTest, ResetForgetsEveryPool) {
    KivPool::Add(MakeItem(PooledTemplate("Pop"), 1));
    auto taken = KivPool::Get<KivPoolable>("Pop");
    // The object is out of the pool at this moment, so this covers a poolable whose container goes
    // away while it is in use: it must report no pool.
    Platform::Context::Current().Reset();
    EXPECT_TRUE(KivPool::Containers().empty());
    EXPECT_FALSE(taken->Pool());
}

} // namespace
