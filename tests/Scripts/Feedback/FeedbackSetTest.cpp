// The sound and effect sets: an id is mapped to a pooled template and a copy is played. Nothing in
// the game's flow calls the sets; these tests cover them as a scene would place them.
#include "FeedbackFixture.h"

#include "Scripts/Components/Feedback/EffectSet.h"
#include "Scripts/Components/Feedback/SoundSet.h"
#include "Scripts/Core/GameTypes.h"
#include "Support/KitScene.h"

#include "Libraries/Hivekit/Pools/KivPool.h"

#include <gtest/gtest.h>

using namespace FeedbackTest;

namespace {

class FeedbackSetTest : public FeedbackFixture {
protected:
    void SetUp() override {
        FeedbackFixture::SetUp();
        Zumbrat::RegisterGameTypes();
    }

    // An inactive object at aPosition with aComponent added; activate it once its fields are set.
    template <typename T>
    Platform::Ref<T> Place(const Platform::Vector3& aPosition) {
        holder = Platform::GameObject::Create("Set");
        holder->SetActive(false);
        holder->transform().setPosition(aPosition);
        return holder->AddComponent<T>();
    }

    Platform::Ref<Platform::GameObject> holder;
};

TEST_F(FeedbackSetTest, ASoundSetPlaysAPooledCopyOfTheFirstMatchingTemplateWhereAsked) {
    const auto chime = TestSupport::TemplateFromJson(R"({"name": "Chime", "components": [
        {"type": "Hivekit.Core.KivEntity"}, {"type": "Hivekit.Pools.KivPoolable"},
        {"type": "Platform.AudioSource"}, {"type": "Zumbrat.InstantSound", "fields": {"playRandom": false}}]})");
    const auto other = TestSupport::TemplateFromJson(R"({"name": "Other", "components": [
        {"type": "Hivekit.Core.KivEntity"}, {"type": "Hivekit.Pools.KivPoolable"},
        {"type": "Platform.AudioSource"}, {"type": "Zumbrat.InstantSound"}]})");
    TestSupport::AddPool(chime, 1);
    // The shared player the copies play through.
    const auto manager = Platform::GameObject::Create("Manager");
    const auto source = manager->AddComponent<Platform::AudioSource>();
    manager->AddComponent<Zumbrat::SoundManager>()->AudioSources = {source};
    // The pool's one copy gets a clip, so its play is heard.
    {
        const auto copy = Hivekit::Pools::KivPool::Get<Zumbrat::InstantSound>("Chime");
        ASSERT_TRUE(copy);
        copy->sounds = {Clip(0.25f, "chime")};
        copy->GetComponent<Hivekit::Pools::KivPoolable>()->ReturnToPool();
    }
    const auto set = Place<Zumbrat::SoundSet>({1, 2, 3});
    set->sounds = {{chime, Zumbrat::SoundId::money}, {other, Zumbrat::SoundId::money}, {other, Zumbrat::SoundId::win}};
    holder->SetActive(true);

    const Zumbrat::SoundResult found = set->Get(Zumbrat::SoundId::money);
    EXPECT_TRUE(found.isFound);
    EXPECT_EQ(found.soundName, "Chime") << "the first entry with the id";
    EXPECT_FALSE(set->Get(Zumbrat::SoundId::jump).isFound);
    EXPECT_EQ(set->Get(Zumbrat::SoundId::jump).soundName, "");

    EXPECT_FALSE(set->Play(Zumbrat::SoundId::jump, {0, 0, 0})) << "an id the set does not hold plays nothing";
    const auto played = set->Play(Zumbrat::SoundId::money);
    ASSERT_TRUE(played);
    EXPECT_EQ(played->transform().position(), Platform::Vector3(1, 2, 3)) << "at the set's own position";
    ASSERT_TRUE(source->clip());
    EXPECT_EQ(source->clip()->name(), "chime");
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(set->Play(Zumbrat::SoundId::money, {4, 5, 6})) << "the pool's only copy is out";
    played->GetComponent<Hivekit::Pools::KivPoolable>()->ReturnToPool();
    const auto again = set->Play(Zumbrat::SoundId::money, {4, 5, 6});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->transform().position(), Platform::Vector3(4, 5, 6));
    again->GetComponent<Hivekit::Pools::KivPoolable>()->ReturnToPool();
}

TEST_F(FeedbackSetTest, AnEffectSetTellsWhetherItHeldTheIdAndPlaysAtItsPlaceFromCreation) {
    const auto puff = TestSupport::TemplateFromJson(R"({"name": "Puff", "components": [
        {"type": "Hivekit.Core.KivEntity"}, {"type": "Hivekit.Pools.KivPoolable"}, {"type": "Zumbrat.InstantEffect"}]})");
    TestSupport::AddPool(puff, 1);
    const auto set = Place<Zumbrat::EffectSet>({0, 1, 0});
    set->effects = {{puff, Zumbrat::EffectId::LevelUp}};
    holder->SetActive(true);

    EXPECT_EQ(set->Get(Zumbrat::EffectId::LevelUp).effectName, "Puff");
    EXPECT_FALSE(set->Get(Zumbrat::EffectId::Kill).isFound);
    EXPECT_FALSE(set->Play(Zumbrat::EffectId::Kill)) << "an id the set does not hold";

    // The pool hands out its one copy: this is the one the set plays.
    const auto copy = Hivekit::Pools::KivPool::Get<Zumbrat::InstantEffect>("Puff");
    ASSERT_TRUE(copy);
    copy->GetComponent<Hivekit::Pools::KivPoolable>()->ReturnToPool();
    holder->transform().setPosition({7, 8, 9});
    EXPECT_TRUE(set->Play(Zumbrat::EffectId::LevelUp));
    EXPECT_TRUE(copy->IsPlaying());
    EXPECT_EQ(copy->transform().position(), Platform::Vector3(7, 8, 9)) << "the transform cached at creation is the set's own";
    // With the pool empty the id is still held: found, and nothing is played.
    EXPECT_TRUE(set->Play(Zumbrat::EffectId::LevelUp, {1, 1, 1}));
    EXPECT_EQ(copy->transform().position(), Platform::Vector3(7, 8, 9));
    copy->GetComponent<Hivekit::Pools::KivPoolable>()->ReturnToPool();
}

} // namespace
