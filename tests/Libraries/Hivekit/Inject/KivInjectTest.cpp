/*
 * Tests the static KivInject front, which holds one injector for the program, forwards Inject
 * calls to it and exposes it as a container only when it is one. That injector is shared state:
 * Platform::Context's Reset clears it, and the first test needs to start with none set.
 */
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Libraries/Hivekit/Inject/KivInjectContainer.h"
#include "Platform/Core/Context.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace KivInjectTests {

using Hivekit::Inject::InjectField;
using Hivekit::Inject::KivInject;
using Hivekit::Inject::KivInjectContainer;

struct Dep {};
struct Client {
    Dep* dep = nullptr;
    static constexpr auto kInject = std::tuple{InjectField(&Client::dep)};
};

// An injector that is not a container.
struct PlainInjector : Hivekit::Inject::IInjector {
    using IInjector::Inject;
    // Overriding one overload hides the others in the base class, which is why the using
    // declaration above is needed.
    void* Inject(const Hivekit::Inject::InjectTypeInfo&, void* aObject) override { return aObject; }
};

class KivInjectTest : public TestSupport::StaticsFixture {};

// A missing injector is not an exception: one error is logged and the same pointer comes back.
TEST_F(KivInjectTest, InjectBeforeAnInjectorIsSetLogsAndLeavesTheObjectAlone) {
    Client client;
    EXPECT_EQ(KivInject::Inject(&client), &client);
    EXPECT_EQ(client.dep, nullptr);
    ASSERT_EQ(Messages(Platform::LogType::Error).size(), 1u);
    EXPECT_EQ(KivInject::Container(), nullptr);
}

TEST_F(KivInjectTest, GlobalInjectorFillsFromTheContainerAndIsResetBetweenTests) {
    auto container = std::make_shared<KivInjectContainer>();
    Dep dep;
    container->RegisterSingleton<Dep>(&dep);
    KivInject::SetInjector(container);
    EXPECT_EQ(KivInject::Container(), static_cast<Hivekit::Inject::IInjectContainer*>(container.get()));

    Client client;
    KivInject::Inject(&client);
    EXPECT_EQ(client.dep, &dep);

    Platform::Context::Current().Reset();
    EXPECT_EQ(KivInject::Injector(), nullptr);
}

TEST_F(KivInjectTest, ContainerIsNullWhenTheInjectorIsNotAContainer) {
    KivInject::SetInjector(std::make_shared<PlainInjector>());
    EXPECT_NE(KivInject::Injector(), nullptr);
    EXPECT_EQ(KivInject::Container(), nullptr);
}

// Unlike a missing injector, a failure inside the container reaches the caller. Here Dep was never
// registered.
TEST_F(KivInjectTest, ContainerErrorsPropagate) {
    KivInject::SetInjector(std::make_shared<KivInjectContainer>());
    Client client;
    EXPECT_THROW(KivInject::Inject(&client), std::runtime_error);
}

} // namespace KivInjectTests
