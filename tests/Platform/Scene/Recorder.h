#pragma once
// A behaviour that writes each hook it receives into a shared journal ("Label.Hook").
#include "Platform/Scene/Behaviour.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace SceneTests {

using Journal = std::vector<std::string>;

class Recorder : public Platform::Behaviour {
public:
    Recorder(std::shared_ptr<Journal> aJournal, std::string aLabel, int aOrder = 0)
        : journal(std::move(aJournal)), label(std::move(aLabel)), order(aOrder) {}

    int ExecutionOrder() const override { return order; }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::shared_ptr<Journal> journal;
    std::string label;
    int order = 0;
    // Called after noting a hook (tests use it to act from inside hooks).
    std::function<void(const std::string&)> onHook;
    std::string throwIn; // hook name that throws

private:
    void Note(const std::string& aHook) {
        journal->push_back(label + "." + aHook);
        if (onHook) onHook(aHook);
        if (aHook == throwIn) throw std::runtime_error(label + " failed in " + aHook);
    }
};

} // namespace SceneTests
