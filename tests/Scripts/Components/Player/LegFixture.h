#pragma once
// A leg object as the creature's content has it: line renderer, trajectory helper and curve on
// one object, with a body point and a foot, all made inside one creation batch so the curve's
// creation hook sees its siblings.
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Scene/CreationBatch.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/Components/Player/CubicBezierCurve.h"
#include "Scripts/Components/Player/TrajectoryHelper.h"
#include "Support/StaticsFixture.h"

#include <vector>

namespace LegTest {

// 0 at both ends, 1 in the middle, straight in between.
inline Platform::AnimationCurve Triangle() {
    return Platform::AnimationCurve({Platform::Keyframe(0.0f, 0.0f, 2.0f, 2.0f), Platform::Keyframe(0.5f, 1.0f, 2.0f, -2.0f),
                                     Platform::Keyframe(1.0f, 0.0f, -2.0f, -2.0f)});
}

struct Leg {
    Platform::Ref<Platform::GameObject> object;
    Platform::Ref<Platform::LineRenderer> line;
    Platform::Ref<Zumbrat::TrajectoryHelper> helper;
    Platform::Ref<Zumbrat::CubicBezierCurve> curve;
    Platform::Ref<Platform::Transform> body;
    Platform::Ref<Platform::Transform> foot;
};

struct LegOptions {
    int numberOfPoints = 50;
    bool withLine = true;
    std::vector<Platform::AnimationCurve> curves{Triangle()};
};

inline Leg MakeLeg(const LegOptions& aOptions = {}) {
    Leg leg;
    Platform::CreationBatch batch;
    leg.body = Platform::RefTo(&Platform::GameObject::Create("Body")->transform());
    leg.foot = Platform::RefTo(&Platform::GameObject::Create("Foot")->transform());
    leg.foot->setPosition({10.0f, 0.0f, 0.0f});
    leg.object = Platform::GameObject::Create("Leg");
    if (aOptions.withLine) leg.line = leg.object->AddComponent<Platform::LineRenderer>();
    leg.helper = leg.object->AddComponent<Zumbrat::TrajectoryHelper>();
    leg.helper->_trajectoryCurves = aOptions.curves;
    leg.curve = leg.object->AddComponent<Zumbrat::CubicBezierCurve>();
    leg.curve->numberOfPoints = aOptions.numberOfPoints;
    leg.curve->StartPoint = leg.body;
    leg.curve->EndPoint = leg.foot;
    return leg;
}

} // namespace LegTest
