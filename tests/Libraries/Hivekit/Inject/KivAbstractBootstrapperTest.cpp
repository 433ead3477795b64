#include "Libraries/Hivekit/Inject/KivAbstractBootstrapper.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Libraries/Hivekit/Inject/KivInjectContainer.h"
#include "Platform/Scene/CreationBatch.h"
#include "Platform/Scene/GameObject.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace BootstrapTests {

using Hivekit::Inject::IInjectContainer;
using Hivekit::Inject::InjectField;
using Hivekit::Inject::InjectProperty;
using Hivekit::Inject::KivInject;

std::vector<std::string> g_order;

// A registered singleton that is itself a scene component.
class StateService : public Platform::Behaviour {};

class TestBootstrapper : public Hivekit::Inject::KivAbstractBootstrapper {
public:
    Platform::Ref<StateService> service;

protected:
    void Configure(IInjectContainer& aContainer) override {
        g_order.push_back("Configure");
        aContainer.RegisterSingleton<StateService>(service.Get());
    }
};

// Injects itself on creation, as the state manager and the triggers do.
class InjectsOnAwake : public Platform::Behaviour {
public:
    Platform::Ref<StateService> service;
    StateService* raw = nullptr;
    void SetRaw(StateService* aValue) { raw = aValue; }
    static constexpr auto kInject =
        std::tuple{InjectField(&InjectsOnAwake::service), InjectProperty(&InjectsOnAwake::SetRaw)};

    void Awake() override {
        g_order.push_back("InjectsOnAwake.Awake");
        KivInject::InjectMono(this);
    }
};

class BootstrapTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        g_order.clear();
    }
};

TEST_F(BootstrapTest, TheBootstrapperWakesFirstInsideACreationBatch) {
    Platform::Ref<InjectsOnAwake> client;
    Platform::Ref<StateService> service;
    {
        Platform::CreationBatch batch;
        auto other = Platform::GameObject::Create("Client");
        client = other->AddComponent<InjectsOnAwake>(); // added before the bootstrapper exists
        auto root = Platform::GameObject::Create("Game");
        service = root->AddComponent<StateService>();
        auto bootstrapper = root->AddComponent<TestBootstrapper>();
        bootstrapper->service = service;
        EXPECT_TRUE(g_order.empty());
    }
    EXPECT_EQ(g_order, (std::vector<std::string>{"Configure", "InjectsOnAwake.Awake"}));
    EXPECT_EQ(client->service, service);
    EXPECT_EQ(client->raw, service.Get());
    EXPECT_TRUE(Messages(Platform::LogType::Error).empty());
    ASSERT_NE(KivInject::Container(), nullptr);
}

// The same objects without a batch wake in the order they are added: the client injects before
// any injector exists, which is reported and leaves it empty.
TEST_F(BootstrapTest, WithoutTheBootstrapperFirstInjectionFindsNoInjector) {
    auto other = Platform::GameObject::Create("Client");
    auto client = other->AddComponent<InjectsOnAwake>();
    auto root = Platform::GameObject::Create("Game");
    root->AddComponent<TestBootstrapper>();
    EXPECT_EQ(g_order, (std::vector<std::string>{"InjectsOnAwake.Awake", "Configure"}));
    EXPECT_TRUE(client->service.IsEmpty());
    EXPECT_EQ(Messages(Platform::LogType::Error).size(), 1u);
}

// A component registered by handle stays safe to hand out after it was destroyed: the handle
// injected then reads as none.
TEST_F(BootstrapTest, AnEngineObjectRegisteredByHandleReadsAsNoneOnceDestroyed) {
    Hivekit::Inject::KivInjectContainer container;
    auto service = Platform::GameObject::Create("Service")->AddComponent<StateService>();
    container.RegisterSingleton(service);
    Platform::Object::DestroyImmediate(service->gameObjectRef());
    service.Reset();

    auto client = Platform::GameObject::Create("Client")->AddComponent<InjectsOnAwake>();
    container.Inject(client.Get());
    EXPECT_FALSE(client->service.IsEmpty());
    EXPECT_FALSE(client->service);
}

} // namespace BootstrapTests
