#pragma once
// The upgrade levels bought for one level index, plus the creature's scale kept for it.
#include "Scripts/Data/Vector3Data.h"

namespace Zumbrat {

struct UpgradeData {
    int LevelIndex = 0;
    int SizeLevel = 1;
    int TimeLevel = 1;
    int ExperienceLevel = 1;
    // Zero until the upgrades service stores a scale; saved as a record of zeros.
    Vector3Data LastLevelScale;

    friend bool operator==(const UpgradeData&, const UpgradeData&) = default;
};

} // namespace Zumbrat
