/*
 * Builds small scenes from code and steps them by hand, with random numbers under the test's
 * control. Each builder creates its objects, wires the components together and registers the
 * entity last, so the engine meets it fully set up. A test then calls Frame or Frames to let time
 * pass and reads the results from the returned references.
 */
#pragma once
// Props of a living level built in code: path movers on straight paths, path walkers with their
// points, the systems that drive them, and a frame that runs the engine's loop and then the
// framework's per-frame phase (where delayed calls count down).
#include "Scripts/Components/Path/MovePath.h"
#include "Scripts/Components/Path/MoverByPath.h"
#include "Scripts/Components/Path/MovingPath.h"
#include "Scripts/Components/Path/PathMover.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Random/Random.h"
#include "Platform/Random/ScriptedRandom.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Support/StaticsFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace LivingKit {

class LivingFixture : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        // Installed after the base SetUp and kept in a member, so a test can script draws on the
        // very object that Platform::Random uses.
        random = std::make_shared<Platform::ScriptedRandom>();
        Platform::Random::SetSource(random);
    }

    // The loop runs first and is the only one given the time step; Execute takes none. Both are
    // needed for a full frame: with RunFrame alone, delayed calls would not count down.
    static void Frame(float aDelta) {
        Platform::PlayerLoop::RunFrame(aDelta);
        Hivekit::Core::KivEngine::Execute();
    }
    static void Frames(int aCount, float aDelta) {
        // Time adds up in equal steps: 12 frames of 0.1 s are 1.2 s.
        for (int i = 0; i < aCount; ++i) Frame(aDelta);
    }

    static Platform::Ref<Platform::Transform> Point(const std::string& aName, glm::vec3 aPosition,
                                                    Platform::Transform* aParent = nullptr) {
        auto object = Platform::GameObject::Create(aName);
        // Passing false keeps the local values instead of the world pose, and the position set
        // next is local too. Without a parent it is the world position.
        if (aParent) object->transform().SetParent(aParent, false);
        object->transform().setLocalPosition(aPosition);
        return Platform::RefTo(object->transform());
    }

    // A straight path from aStart to aEnd; registered as an entity unless aRegister is false.
    static Platform::Ref<Zumbrat::MovePath> Path(const std::string& aName, glm::vec3 aStart, glm::vec3 aEnd,
                                                 bool aRegister = true) {
        auto object = Platform::GameObject::Create(aName);
        auto entity = object->AddComponent<Hivekit::Core::KivEntity>();
        auto path = object->AddComponent<Zumbrat::MovePath>();
        // Both ends are children of the path object, which is left at its default place, so aStart
        // and aEnd also hold as world positions until a test moves the path.
        path->StartPoint = Point(aName + " start", aStart, &object->transform());
        path->EndPoint = Point(aName + " end", aEnd, &object->transform());
        // An unregistered path still exists in the scene and can be given to a mover, but the
        // engine has not been told of its entity.
        if (aRegister) Hivekit::Core::KivEngine::AddEntity(entity);
        return path;
    }

    static Platform::Ref<Zumbrat::PathMover> Mover(glm::vec3 aPosition, Platform::Ref<Zumbrat::MovePath> aPath,
                                                   float aSpeed, Platform::Transform* aParent = nullptr) {
        auto object = Platform::GameObject::Create("Car");
        if (aParent) object->transform().SetParent(aParent, false);
        // aPosition is relative to aParent when there is one.
        object->transform().setLocalPosition(aPosition);
        auto entity = object->AddComponent<Hivekit::Core::KivEntity>();
        auto mover = object->AddComponent<Zumbrat::PathMover>();
        mover->MovePath = std::move(aPath);
        mover->Speed = aSpeed;
        // Registered after MovePath and Speed are set, so a system that handles the new entity
        // finds both.
        Hivekit::Core::KivEngine::AddEntity(entity);
        return mover;
    }

    // A walker at aPosition with one point per entry, all under the same holder.
    Platform::Ref<Zumbrat::MoverByPath> Walker(glm::vec3 aPosition, const std::vector<glm::vec3>& aPoints) {
        auto holder = Platform::GameObject::Create("Walkers");
        auto object = Platform::GameObject::Create("Walker");
        // The walker, its way and its points are siblings, so their local positions share one
        // space and can be compared directly, wherever the holder stands.
        object->transform().SetParent(&holder->transform(), false);
        object->transform().setLocalPosition(aPosition);
        auto entity = object->AddComponent<Hivekit::Core::KivEntity>();
        auto walker = object->AddComponent<Zumbrat::MoverByPath>();
        auto pathObject = Platform::GameObject::Create("Way");
        pathObject->transform().SetParent(&holder->transform(), false);
        walker->MovingPath = pathObject->AddComponent<Zumbrat::MovingPath>();
        // Points keep the order of aPoints, and an empty list leaves the way without points.
        for (std::size_t i = 0; i < aPoints.size(); ++i)
            walker->MovingPath->Points.push_back(Point("Point " + std::to_string(i), aPoints[i], &holder->transform()));
        Hivekit::Core::KivEngine::AddEntity(entity);
        return walker;
    }

    std::shared_ptr<Platform::ScriptedRandom> random;
};

} // namespace LivingKit
