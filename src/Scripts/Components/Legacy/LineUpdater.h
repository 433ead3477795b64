#pragma once
// LineUpdater: draws an arc of PointsCount + 1 points from its object to Endpoint through a
// TrajectoryHelper, every frame. A PointsCount below 1 (the default is 0) or a missing helper
// or end point draws nothing, with one warning.
#include "Platform/Core/Ref.h"
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Math/Vector.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"
#include "Scripts/Components/Player/TrajectoryHelper.h"

#include <tuple>
#include <vector>

namespace FenwoldGames {

class LineUpdater : public Platform::Behaviour {
public:
    int PointsCount = 0;
    // Members named like their types keep the file keys.
    Platform::AnimationCurve AnimationCurve_;
    Platform::Ref<Zumbrat::TrajectoryHelper> TrajectoryHelper_;
    Platform::Ref<Platform::Transform> Endpoint;
    Platform::Ref<Platform::LineRenderer> LineRenderer_;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"PointsCount", &LineUpdater::PointsCount},
        Platform::Field{"AnimationCurve", &LineUpdater::AnimationCurve_},
        Platform::Field{"TrajectoryHelper", &LineUpdater::TrajectoryHelper_},
        Platform::Field{"Endpoint", &LineUpdater::Endpoint},
        Platform::Field{"LineRenderer", &LineUpdater::LineRenderer_},
    };

    const std::vector<Platform::Vector3>& Points() const { return _points; }

    void Awake() override;
    void Update() override;

private:
    bool _usable = false;
    bool _warned = false;
    float _step = 0.0f;
    std::vector<Platform::Vector3> _points;
};

} // namespace FenwoldGames
