#pragma once
// Strong handles for audio resources, each an index into one device table (0 is "none").
#include "Platform/Core/StrongHandle.h"

namespace Platform {

using AudioClipHandle = StrongHandle<struct AudioClipHandleTag>;
using AudioSourceHandle = StrongHandle<struct AudioSourceHandleTag>;

} // namespace Platform
