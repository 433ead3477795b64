/*
 * Sends window events and a direct pause message through ApplicationMessages to listener
 * behaviours, then compares what they heard. The listeners write to one shared list in the order
 * they are called, so a single comparison covers who was reached, in what order and with which
 * value. A listener can also throw or switch another one off, to check that sending carries on and
 * respects the change.
 */
#include "Platform/Scene/ApplicationMessages.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/IApplicationListener.h"
#include "Platform/Scene/Transform.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Platform;

namespace {

// One list for the whole process, so entries would carry over from test to test if SetUp did not
// clear it.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

class Listener : public Behaviour, public IApplicationListener {
public:
    bool throws = false;
    Ref<Behaviour> switchOff; // switched off when this one hears a message
    void OnApplicationFocus(bool aHasFocus) override { Hear(std::string("focus ") + (aHasFocus ? "on" : "off")); }
    void OnApplicationPause(bool aPaused) override { Hear(std::string("pause ") + (aPaused ? "on" : "off")); }

private:
    // Notes the message first, then acts: a listener that throws still appears in the list, and
    // the switch-off happens before a later listener has its turn.
    void Hear(const std::string& aWhat) {
        Heard().push_back(gameObject().name() + " " + aWhat);
        if (switchOff) switchOff->setEnabled(false);
        if (throws) throw std::runtime_error("broken");
    }
};

class ApplicationMessagesTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Heard().clear();
    }
    // Without a parent the object stays a root. The returned Ref points to the listener, and tests
    // reach its object through gameObject().
    static Ref<Listener> Make(const char* aName, GameObject* aParent = nullptr) {
        auto object = GameObject::Create(aName);
        if (aParent) object->transform().SetParent(&aParent->transform());
        return object->AddComponent<Listener>();
    }
};

TEST_F(ApplicationMessagesTest, WindowEventsReachEnabledListenersOnActiveObjectsInHierarchyOrder) {
    const auto root = Make("Root");
    Make("Child", &root->gameObject());
    Make("Disabled")->setEnabled(false);
    Make("Hidden")->gameObject().SetActive(false);
    GameObject::Create("Plain")->AddComponent<Behaviour>(); // not a listener
    const WindowEvent events[] = {WindowEvent::Simple(WindowEventType::FocusLost),
                                  WindowEvent::Simple(WindowEventType::EnterBackground),
                                  WindowEvent::Simple(WindowEventType::Resized),
                                  WindowEvent::Simple(WindowEventType::EnterForeground),
                                  WindowEvent::Simple(WindowEventType::FocusGained)};
    // Five events give four messages, because Resized has no counterpart here. With two listeners
    // reached, that makes eight entries, and both hear one message before the next is sent.
    ApplicationMessages::Dispatch(events);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Root focus off", "Child focus off", "Root pause on", "Child pause on",
                                                 "Root pause off", "Child pause off", "Root focus on", "Child focus on"}));
}

TEST_F(ApplicationMessagesTest, AThrowingListenerIsLoggedAndOneSwitchedOffMeanwhileHearsNothing) {
    const auto first = Make("First");
    const auto second = Make("Second");
    const auto third = Make("Third");
    first->throws = true;
    second->switchOff = third;
    ApplicationMessages::SendPause(true);
    // Second is called although First threw before it. Third was enabled when sending began but is
    // switched off by Second before its turn, so it is missing.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"First pause on", "Second pause on"}));
    const auto errors = Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The log entry names the callback and the object, and the check below wants the exception's
    // own text in the same entry.
    EXPECT_NE(errors[0].find("Exception in OnApplicationPause of First"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("broken"), std::string::npos) << errors[0];
}

} // namespace
