#pragma once
// The UI renderer backend: draws one frame's UI draw list over what the scene renderer drew
// (GlesUiRenderer in the window, RecordingUiRenderer headless and in tests). Textures are
// uploaded the first time their key is seen and kept for the backend's life.
#include "Platform/UI/UiDrawList.h"

#include <string_view>

namespace Platform::UI {

class IUiRenderer {
public:
    virtual ~IUiRenderer() = default;
    virtual std::string_view Name() const = 0;
    virtual void Draw(const UiDrawList& aList) = 0;
};

} // namespace Platform::UI
