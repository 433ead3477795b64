/*
 * Looks up the blend rule for a camera change in two passes over the same array.
 */
#include "Libraries/Essentials/VCam/Scripts/CustomBlends.h"

namespace Essentials::VCam {

const BlendData& CustomBlends::Get(std::string_view aFrom, std::string_view aTo) const {
    for (const BlendData& rule : _blends) {
        if (rule.from == aFrom && rule.to == aTo) return rule;
    }
    for (const BlendData& rule : _blends) {
        const bool anyFrom = rule.from == s_Any && rule.to == aTo;
        const bool anyTo = rule.from == aFrom && rule.to == s_Any;
        if (anyFrom || anyTo) return rule;
    }
    // The reference points into this asset, so changing _blends may invalidate a returned rule.
    return defaultData;
}

} // namespace Essentials::VCam
