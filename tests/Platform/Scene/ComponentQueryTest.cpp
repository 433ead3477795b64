/*
 * Checks how components and objects are found, and how scenes own objects. The lookups go by
 * class, base class or interface, on one object, down or up its hierarchy, or across scenes, and
 * several results depend on order and on whether an object is active. The later tests cover scene
 * unloading, the active scene and calls that are refused with a logged error.
 */
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/Transform.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Not derived from Component, so a query for it has to find the interface part inside a component
// rather than convert up to a base.
struct IPickable {
    virtual ~IPickable() = default;
    virtual int Size() const = 0;
};
class ViewBase : public Behaviour {};
class LobbyView : public ViewBase, public IPickable {
public:
    explicit LobbyView(int aSize = 1) : size(aSize) {}
    int Size() const override { return size; }
    // Tells the instances apart, so a test can see which one a query returned.
    int size;
};
class Other : public Behaviour {};

class ComponentQueryTest : public TestSupport::StaticsFixture {};

TEST_F(ComponentQueryTest, GetComponentMatchesClassBaseAndInterfaceInOrder) {
    auto go = GameObject::Create("View");
    auto other = go->AddComponent<Other>();
    auto first = go->AddComponent<LobbyView>(1);
    auto second = go->AddComponent<LobbyView>(2);

    EXPECT_EQ(go->GetComponent<LobbyView>(), first);
    EXPECT_EQ(go->GetComponent<ViewBase>(), first);
    EXPECT_EQ(go->GetComponent<IPickable>()->Size(), 1);
    // Other was added before both views and is a Behaviour too, so the order of adding decides.
    EXPECT_EQ(go->GetComponent<Behaviour>(), other);
    // The transform comes before the added components, so the widest query returns it.
    EXPECT_EQ(go->GetComponent<Component>().Get(), &go->transform());
    EXPECT_EQ(go->GetComponents<IPickable>().size(), 2u);
    EXPECT_EQ(other->GetComponent<LobbyView>(), first);

    // Casts keep identity; an interface Ref converts back to the class.
    Ref<IPickable> asInterface = second;
    EXPECT_EQ(asInterface, second);
    EXPECT_EQ(asInterface.Cast<LobbyView>()->size, 2);
    EXPECT_TRUE(asInterface.Cast<Other>().IsEmpty());
    // Starting from a bare interface pointer, RefTo still gives a Ref equal to the one for the
    // whole component.
    EXPECT_EQ(RefTo(static_cast<IPickable*>(second.Get())), second);
}

TEST_F(ComponentQueryTest, InChildrenWalksPreOrderAndSkipsInactive) {
    // root
    // ├── a (inactive)
    // │   └── a1      <- LobbyView 10
    // └── b
    //     ├── b1      <- LobbyView 20
    //     └── b2      <- LobbyView 30
    auto root = GameObject::Create("root");
    auto make = [&](const char* aName, const Ref<GameObject>& aParent) {
        auto go = GameObject::Create(aName);
        go->transform().SetParent(&aParent->transform());
        return go;
    };
    auto a = make("a", root);
    auto a1 = make("a1", a);
    auto b = make("b", root);
    auto b1 = make("b1", b);
    auto b2 = make("b2", b);
    a1->AddComponent<LobbyView>(10);
    b1->AddComponent<LobbyView>(20);
    b2->AddComponent<LobbyView>(30);
    // Only a is switched off. a1 becomes inactive through its parent, which is why the value 10
    // drops out of the default searches below.
    a->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<IPickable>()->Size(), 20);
    // With inactive objects included, the walk enters a before b, so a1 with 10 comes ahead of b1
    // with 20.
    EXPECT_EQ(root->GetComponentInChildren<IPickable>(true)->Size(), 10);
    EXPECT_EQ(root->GetComponentsInChildren<LobbyView>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<LobbyView>(true).size(), 3u);
    EXPECT_TRUE(a->GetComponentInChildren<LobbyView>().IsEmpty()); // the object itself is inactive
    EXPECT_EQ(b2->GetComponentInParent<Transform>().Get(), &b2->transform());
    // The search over scenes skips inactive objects as well: 20, not 10.
    EXPECT_EQ(SceneManager::FindObjectOfType<LobbyView>()->size, 20);
}

TEST_F(ComponentQueryTest, FindByNameSeesActiveObjectsOnly) {
    auto stage = GameObject::Create("Stage");
    auto hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    auto level = SceneManager::CreateScene("Level");
    auto stageInLevel = GameObject::Create("Stage", *level);
    auto child = GameObject::Create("Deep", *level);
    child->transform().SetParent(&stageInLevel->transform());

    EXPECT_EQ(GameObject::Find("Stage"), stage); // scenes in load order
    EXPECT_TRUE(GameObject::Find("Hidden").IsEmpty());
    // Deep is a child of the second Stage, so the search goes below the roots.
    EXPECT_EQ(GameObject::Find("Deep"), child);
    stage->SetActive(false);
    EXPECT_EQ(GameObject::Find("Stage"), stageInLevel);
    // The scene's own lookup can include inactive objects when its second argument is true, unlike
    // the GameObject::Find call above.
    EXPECT_EQ(SceneManager::GetSceneAt(0)->FindGameObjectByName("Hidden", true), hidden);
}

TEST_F(ComponentQueryTest, ScenesOwnRootsAndUnloadDestroysThem) {
    auto level = SceneManager::CreateScene("Level");
    auto keep = GameObject::Create("Keep", *level);
    auto lost = GameObject::Create("Lost", *level);
    auto view = lost->AddComponent<LobbyView>();
    // Moves Keep out of Level into another scene, so it has to happen before the unload to spare
    // the object.
    SceneManager::DontDestroyOnLoad(*keep);
    EXPECT_EQ(keep->scene()->name(), "DontDestroyOnLoad");

    EXPECT_TRUE(SceneManager::UnloadScene(level));
    // The scene pointer held here stays usable after the unload, whereas the Refs to the destroyed
    // object and its component test false.
    EXPECT_FALSE(level->isLoaded());
    EXPECT_FALSE(lost);
    EXPECT_FALSE(view);
    EXPECT_TRUE(keep);
    EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
}

TEST_F(ComponentQueryTest, NewObjectsGoToTheActiveScene) {
    auto first = SceneManager::CreateScene("First");
    auto second = SceneManager::CreateScene("Second");
    // Creating Second does not take the active role from First; that needs the explicit call
    // below.
    EXPECT_EQ(SceneManager::GetActiveScene(), first);
    SceneManager::SetActiveScene(second);
    auto go = GameObject::Create("X");
    EXPECT_EQ(go->scene(), second.get());
    EXPECT_EQ(second->rootCount(), 1u);
    EXPECT_EQ(go->tag(), "Untagged");
    EXPECT_EQ(go->layer(), 0);
    // Layer 32 is refused: the old value 0 stays and one error is logged.
    go->setLayer(32);
    EXPECT_EQ(go->layer(), 0);
    EXPECT_EQ(Messages(LogType::Error).size(), 1u);
}

TEST_F(ComponentQueryTest, AddComponentOnDestroyedObjectIsRefused) {
    auto go = GameObject::Create("X");
    Object::DestroyImmediate(go);
    // The Ref still reaches the destroyed object, and the call answers with an empty Ref and one
    // logged error instead of adding anything.
    EXPECT_TRUE(go->AddComponent<Other>().IsEmpty());
    EXPECT_EQ(Messages(LogType::Error).size(), 1u);
}

} // namespace
