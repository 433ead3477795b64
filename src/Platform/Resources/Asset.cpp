/*
 * Defines the constructor and destructor of the asset base, both defaulted.
 */
#include "Platform/Resources/Asset.h"

namespace Platform {

Asset::Asset() = default;
Asset::~Asset() = default;

} // namespace Platform
