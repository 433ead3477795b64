// ComponentCast remembers dynamic_cast's answer per most-derived class: it must give exactly what
// dynamic_cast gives, the first time and every later time, for classes, bases, interfaces at any
// offset, misses, and more classes than its table holds.
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/ComponentCast.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace Platform;

namespace {

struct ISized {
    virtual ~ISized() = default;
    virtual int Size() const = 0;
};
struct INamed {
    virtual ~INamed() = default;
    virtual int Name() const = 0;
};
class Plain : public Behaviour {};
// The interfaces after a base with data, so their parts lie at an offset from the component.
class Sized : public Behaviour, public ISized {
public:
    int Size() const override { return 1; }
    double padding[3] = {};
};
class SizedAndNamed : public Sized, public INamed {
public:
    int Name() const override { return 2; }
};
// Many classes of one shape, more than the table holds.
template <int N>
class Numbered final : public Behaviour, public INamed {
public:
    int Name() const override { return N; }
};

template <int... N>
void AddNumbered(std::vector<std::shared_ptr<Component>>& aOut, std::integer_sequence<int, N...>) {
    (aOut.push_back(std::make_shared<Numbered<N>>()), ...);
}

template <class T>
void ExpectSameAsDynamicCast(const std::vector<std::shared_ptr<Component>>& aComponents, const char* aTarget) {
    SCOPED_TRACE(aTarget);
    // Twice over: the first answers are found, the later ones remembered.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < aComponents.size(); ++i) {
            Component* c = aComponents[i].get();
            EXPECT_EQ(ComponentCast<T>(c), dynamic_cast<T*>(c)) << "component " << i << ", pass " << pass;
            EXPECT_EQ(ComponentCast<T>(static_cast<const Component*>(c)), dynamic_cast<const T*>(c));
        }
    }
}

class ComponentCastTest : public TestSupport::StaticsFixture {};

TEST_F(ComponentCastTest, GivesWhatDynamicCastGivesForEveryClassAndTarget) {
    std::vector<std::shared_ptr<Component>> components = {
        std::make_shared<Transform>(), std::make_shared<Plain>(), std::make_shared<Sized>(),
        std::make_shared<SizedAndNamed>(), std::make_shared<Sized>(), std::make_shared<Plain>()};
    AddNumbered(components, std::make_integer_sequence<int, 60>{});

    ExpectSameAsDynamicCast<Component>(components, "Component");
    ExpectSameAsDynamicCast<Behaviour>(components, "Behaviour");
    ExpectSameAsDynamicCast<Transform>(components, "Transform");
    ExpectSameAsDynamicCast<Plain>(components, "Plain");
    ExpectSameAsDynamicCast<Sized>(components, "Sized");
    ExpectSameAsDynamicCast<SizedAndNamed>(components, "SizedAndNamed");
    ExpectSameAsDynamicCast<ISized>(components, "ISized");
    ExpectSameAsDynamicCast<INamed>(components, "INamed");
    ExpectSameAsDynamicCast<Numbered<59>>(components, "Numbered<59>");
    EXPECT_EQ(ComponentCast<INamed>(static_cast<Component*>(nullptr)), nullptr);
}

TEST_F(ComponentCastTest, ObjectLookUpsFindInterfacesAtAnOffset) {
    auto object = GameObject::Create("Sized");
    object->AddComponent<Plain>();
    auto both = object->AddComponent<SizedAndNamed>();
    for (int pass = 0; pass < 2; ++pass) {
        Ref<INamed> named = object->GetComponent<INamed>();
        ASSERT_TRUE(named);
        EXPECT_EQ(named->Name(), 2);
        EXPECT_EQ(named.Get(), static_cast<INamed*>(both.Get()));
        EXPECT_EQ(object->GetComponent<ISized>()->Size(), 1);
        EXPECT_EQ(object->GetComponents<Sized>().size(), 1u);
    }
}

} // namespace
