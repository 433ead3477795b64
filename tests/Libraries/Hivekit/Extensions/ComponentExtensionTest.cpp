// Copying a component's serialized fields onto another object.
#include "Libraries/Hivekit/Extensions/ComponentExtension.h"

#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

namespace CE = Hivekit::Extensions::ComponentExtension;
using Platform::GameObject;
using Platform::Ref;

// Holds one member of each kind a copy has to deal with: plain values, a container, an object
// reference, a private field and one left out of kFields.
class Tuning : public Platform::Behaviour {
    int _secret = 0; // private, but serialized: copied

public:
    float speed = 1.0f;
    std::string label = "default";
    std::vector<int> steps;
    Ref<GameObject> target;
    int runtimeOnly = 0; // not serialized: not part of what a copy carries

    int Secret() const { return _secret; }
    void SetSecret(int aValue) { _secret = aValue; }

    // Lists what a copy carries; a member missing here, such as runtimeOnly, keeps the default of
    // the new component. The list sits inside the class because it takes the address of the
    // private _secret.
    static constexpr auto kFields =
        std::tuple{Platform::Field{"speed", &Tuning::speed}, Platform::Field{"label", &Tuning::label},
                   Platform::Field{"steps", &Tuning::steps}, Platform::Field{"target", &Tuning::target},
                   Platform::Field{"secret", &Tuning::_secret}};
};

class ComponentExtensionTest : public TestSupport::StaticsFixture {
protected:
    // Gives every field a value other than its default, so a field that was not copied shows up in
    // ExpectCopied: speed would read 1.0 and not 4.5.
    void SetUp() override {
        StaticsFixture::SetUp();
        source = GameObject::Create("Source");
        original = source->AddComponent<Tuning>();
        original->speed = 4.5f;
        original->label = "fast";
        original->steps = {1, 2, 3};
        aim = GameObject::Create("Aim"); // not an owner of the component: no reference cycle
        original->target = aim;
        original->runtimeOnly = 9;
        original->SetSecret(7);
        destination = GameObject::Create("Destination");
    }

    // Expects the values set in SetUp. runtimeOnly is 9 on the original and must be 0 here, which
    // shows that the copy goes by kFields and not by the whole object.
    static void ExpectCopied(const Tuning& aCopy, const Ref<GameObject>& aTarget) {
        EXPECT_EQ(aCopy.speed, 4.5f);
        EXPECT_EQ(aCopy.label, "fast");
        EXPECT_EQ(aCopy.steps, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(aCopy.target, aTarget) << "a reference is copied as the same reference";
        EXPECT_EQ(aCopy.Secret(), 7);
        EXPECT_EQ(aCopy.runtimeOnly, 0);
    }

    Ref<GameObject> source;
    Ref<GameObject> aim;
    Ref<Tuning> original;
    Ref<GameObject> destination;
};

TEST_F(ComponentExtensionTest, CopyModesAddOrReuseAndEitherWayCopyTheSerializedFields) {
    struct Case {
        const char* name;
        CE::CopyMode mode;
        bool existing;
        std::size_t countAfter;
        bool reused;
    };
    // Only Add on an object that already has the component makes a second one, hence the count of
    // 2. AddIfMissing ends with one component either way and reports reuse only when it found one.
    const Case cases[] = {{"AddIfMissing, none there", CE::CopyMode::AddIfMissing, false, 1, false},
                          {"AddIfMissing, one there", CE::CopyMode::AddIfMissing, true, 1, true},
                          {"Add, one there", CE::CopyMode::Add, true, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new object; otherwise the components added by one case would count in
        // the next.
        destination = GameObject::Create("Destination");
        Ref<Tuning> existing;
        if (c.existing) existing = destination->AddComponent<Tuning>();
        const Ref<Tuning> copy = CE::CopyTo(original, *destination, c.mode);
        ASSERT_TRUE(copy);
        EXPECT_EQ(&copy->gameObject(), destination.Get());
        EXPECT_EQ(destination->GetComponents<Tuning>().size(), c.countAfter);
        // When nothing was there, existing is empty while copy is not, so the comparison is false,
        // as that row expects.
        EXPECT_EQ(copy == existing, c.reused);
        ExpectCopied(*copy, aim);
        // A copy, not a share: changing it leaves the original alone.
        copy->steps.push_back(4);
        EXPECT_EQ(original->steps.size(), 3u);
    }
}

TEST_F(ComponentExtensionTest, TheOriginalIsDestroyedOnlyWhenAsked) {
    CE::CopyTo(original, *destination);
    // The copy goes away with its object, and the original must outlive it because the call did
    // not ask for its destruction.
    GameObject::DestroyImmediate(destination);
    EXPECT_TRUE(original);

    destination = GameObject::Create("Destination");
    // The last argument asks for the original to be destroyed. The copy must hold its own values,
    // since they are checked after the original is gone.
    const Ref<Tuning> copy = CE::CopyTo(original, *destination, CE::CopyMode::AddIfMissing, true);
    ASSERT_TRUE(copy);
    Platform::PlayerLoop::RunFrame(1.0 / 60.0); // destroys at the end of the frame
    EXPECT_FALSE(original);
    ExpectCopied(*copy, aim);
}

TEST_F(ComponentExtensionTest, NothingToCopyGivesNone) {
    EXPECT_FALSE(CE::CopyTo(Ref<Tuning>(), *destination));
    // An empty source is turned down before anything is added, so the destination gains no blank
    // component.
    EXPECT_EQ(destination->GetComponents<Tuning>().size(), 0u);
    // Onto its own object with reuse: the component is its own copy and stays as it is.
    const Ref<Tuning> self = CE::CopyTo(original, *source);
    EXPECT_EQ(self, original);
    EXPECT_EQ(self->speed, 4.5f);
    // Still 9: a newly made component would have 0 here, so the original was neither replaced nor
    // reset.
    EXPECT_EQ(self->runtimeOnly, 9);
    EXPECT_EQ(source->GetComponents<Tuning>().size(), 1u);
}

} // namespace
