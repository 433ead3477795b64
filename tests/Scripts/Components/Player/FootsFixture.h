#pragma once
// A creature with legs as its content has them: a holder, the creature under it with the
// controller, a body reference looking along +Z, navigation and target points under the creature,
// and one leg object per foot (line, trajectory helper, curve, sway, fader, width scaler, Foot).
// A Stick behaviour stands in for the movement system: each frame it may walk the creature and
// then sets Idle and calls OnUpdate, from the frame's Update as the real system does.
// The engine's random is scripted (fallback 0 unless a test says otherwise), so every pick is
// the first one.
#include "Platform/Core/Object.h"
#include "Platform/Core/Time.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Random/Random.h"
#include "Platform/Random/ScriptedRandom.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/CreationBatch.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/Components/Player/Foot.h"
#include "Scripts/Components/Player/FootsController.h"
#include "Support/StaticsFixture.h"

#include <functional>
#include <memory>
#include <vector>

namespace FootsTest {

inline constexpr double kFrame = 1.0 / 64.0;

// 0 at both ends, 1 in the middle, straight in between.
inline Platform::AnimationCurve Triangle() {
    return Platform::AnimationCurve({Platform::Keyframe(0.0f, 0.0f, 2.0f, 2.0f), Platform::Keyframe(0.5f, 1.0f, 2.0f, -2.0f),
                                     Platform::Keyframe(1.0f, 0.0f, -2.0f, -2.0f)});
}

// The movement system's part: walk, then tell the legs about the stick.
class Stick : public Platform::Behaviour {
public:
    bool on = false;
    bool idle = false;
    float magnitude = 0.0f;
    float threshold = 0.0f;
    glm::vec3 velocity{0.0f};
    Platform::Ref<Platform::Transform> body;
    Platform::Ref<Zumbrat::FootsController> feet;
    // Runs before OnUpdate in each frame the stick is on (frame number from 0).
    std::function<void(int)> script;
    int frame = 0;

    void Update() override {
        if (!on) return;
        if (script) script(frame);
        ++frame;
        if (body) body->Translate(velocity * Platform::Time::deltaTime(), true);
        feet->Idle = idle;
        feet->OnUpdate(magnitude, threshold);
    }
};

struct LegSetup {
    glm::vec3 foot; // local to the creature, before the start detaches it
    glm::vec3 body{0.0f, 1.0f, 0.0f};
};

struct CreatureSetup {
    std::vector<LegSetup> legs{{{-1, 0, -1}}, {{1, 0, -1}}, {{-1, 0, 1}}, {{1, 0, 1}}};
    // Navigation points: the parent first (it counts too), then its children.
    glm::vec3 navigationParent{0.0f, 0.0f, -1.5f};
    std::vector<glm::vec3> navigationChildren{{-1, 0, -1.5f}, {1, 0, -1.5f}};
    std::vector<glm::vec3> targets{{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}};
    std::vector<Platform::AnimationCurve> curves{Triangle()};
    float delayToHideLine = 0.075f;
    bool withNavigationParent = true;
    bool withForward = true;
};

struct LegParts {
    Platform::Ref<Platform::GameObject> object;
    Platform::Ref<Platform::LineRenderer> line;
    Platform::Ref<Zumbrat::CubicBezierCurve> curve;
    Platform::Ref<FenwoldGames::WaveAnimation> sway;
    Platform::Ref<Zumbrat::Foot> foot;
    Platform::Ref<Platform::Transform> body;
    Platform::Ref<Platform::Transform> end;
};

class FootsFixture : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        random = std::make_shared<Platform::ScriptedRandom>();
        Platform::Random::SetSource(random);
    }

    static Platform::Ref<Platform::Transform> Child(const char* aName, Platform::Transform& aParent, glm::vec3 aLocal) {
        auto object = Platform::GameObject::Create(aName);
        object->transform().SetParent(&aParent, false);
        object->transform().setLocalPosition(aLocal);
        return Platform::RefTo(object->transform());
    }

    // Builds the creature; its start (the first planting) happens in the next frame.
    void Make(const CreatureSetup& aSetup = {}) {
        Platform::CreationBatch batch;
        holder = Platform::GameObject::Create("Holder");
        creature = Platform::GameObject::Create("Creature");
        creature->transform().SetParent(&holder->transform(), false);
        feet = creature->AddComponent<Zumbrat::FootsController>();
        feet->DelayToHideLine = aSetup.delayToHideLine;
        stick = creature->AddComponent<Stick>();
        stick->feet = feet;
        stick->body = Platform::RefTo(creature->transform());

        if (aSetup.withForward) feet->ForwardTransforn = Child("Forward", creature->transform(), {0, 0, 0});
        if (aSetup.withNavigationParent) {
            navigationParent = Child("Navigation", creature->transform(), aSetup.navigationParent);
            for (const auto& p : aSetup.navigationChildren)
                Child("NavPoint", *navigationParent, p - aSetup.navigationParent);
            feet->NavigationPointParent = navigationParent;
        }
        for (const auto& p : aSetup.targets) feet->TargetPoints.push_back(Child("Target", creature->transform(), p));

        for (const LegSetup& setup : aSetup.legs) {
            LegParts leg;
            leg.body = Child("BodyPoint", creature->transform(), setup.body);
            leg.end = Child("FootEnd", creature->transform(), setup.foot);
            leg.object = Platform::GameObject::Create("Leg");
            leg.object->transform().SetParent(&creature->transform(), false);
            leg.line = leg.object->AddComponent<Platform::LineRenderer>();
            auto helper = leg.object->AddComponent<Zumbrat::TrajectoryHelper>();
            helper->_trajectoryCurves = aSetup.curves;
            leg.curve = leg.object->AddComponent<Zumbrat::CubicBezierCurve>();
            leg.curve->StartPoint = leg.body;
            leg.curve->EndPoint = leg.end;
            leg.sway = leg.object->AddComponent<FenwoldGames::WaveAnimation>();
            leg.object->AddComponent<Zumbrat::LineRendererController>();
            leg.object->AddComponent<Zumbrat::LineRendererScaler>();
            leg.foot = leg.object->AddComponent<Zumbrat::Foot>();
            leg.foot->Collect();
            feet->Foots.push_back(leg.foot);
            legs.push_back(leg);
        }
    }

    static void Frames(int aCount) { Platform::PlayerLoop::RunFrames(aCount, kFrame); }

    bool AnyBusy() const {
        for (const auto& leg : legs)
            if (leg.foot->Busy) return true;
        return false;
    }
    // Frames until no leg is busy (the start's planting), at most aMax.
    int Settle(int aMax = 64) {
        int n = 0;
        while (AnyBusy() && n < aMax) {
            Frames(1);
            ++n;
        }
        return n;
    }
    // Builds, plants and waits for the planting to end; the stick then drives every frame.
    void MakePlanted(const CreatureSetup& aSetup = {}) {
        Make(aSetup);
        Frames(1);
        Settle();
        stick->on = true;
    }

    std::shared_ptr<Platform::ScriptedRandom> random;
    Platform::Ref<Platform::GameObject> holder;
    Platform::Ref<Platform::GameObject> creature;
    Platform::Ref<Zumbrat::FootsController> feet;
    Platform::Ref<Stick> stick;
    Platform::Ref<Platform::Transform> navigationParent;
    std::vector<LegParts> legs;
};

} // namespace FootsTest
