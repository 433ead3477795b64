/*
 * Awake sizes the point buffer and the line once, and Update refills that buffer each frame;
 * _usable stays false after a failed Awake and keeps Update idle.
 */
#include "Scripts/Components/Legacy/LineUpdater.h"

#include "Libraries/Hivekit/Utils/A.h"

namespace FenwoldGames {

void LineUpdater::Awake() {
    // Also guards the division and the buffer size below.
    if (PointsCount < 1) {
        A::Warning("`" + name() + "` needs a PointsCount of at least 1; it draws nothing", "[LineUpdater]");
        _warned = true;
        return;
    }
    if (LineRenderer_) LineRenderer_->setPositionCount(PointsCount + 1);
    _points.assign(static_cast<std::size_t>(PointsCount) + 1, Platform::Vector3(0.0f));
    // A PointsCount of 4 gives 5 points at 0, 0.25, 0.5, 0.75 and 1, both ends included.
    _step = 1.0f / static_cast<float>(PointsCount);
    if (TrajectoryHelper_) TrajectoryHelper_->SetSteps(PointsCount);
    _usable = true;
}

void LineUpdater::Update() {
    if (!_usable) return;
    if (!TrajectoryHelper_ || !Endpoint) {
        if (!_warned)
            A::Warning("`" + name() + "` lacks its TrajectoryHelper or Endpoint; it draws nothing", "[LineUpdater]");
        _warned = true;
        return;
    }
    for (std::size_t i = 0; i < _points.size(); ++i)
        _points[i] = TrajectoryHelper_->GetTrajectoryPoint(transform(), *Endpoint, _step * static_cast<float>(i));
    if (LineRenderer_) LineRenderer_->SetPositions(_points);
}

} // namespace FenwoldGames
