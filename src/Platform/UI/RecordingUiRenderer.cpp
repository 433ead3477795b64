/*
 * Copies the latest frame's commands over the previous ones while texture keys pile up over all
 * frames, so name lookup covers one frame and the upload count the whole run.
 */
#include "Platform/UI/RecordingUiRenderer.h"

#include "Platform/Scene/GameObject.h"

#include <algorithm>

namespace Platform::UI {

void RecordingUiRenderer::Draw(const UiDrawList& aList) {
    ++_frames;
    _commands.assign(aList.commands.begin(), aList.commands.end());
    for (const UiDrawCommand& c : _commands) {
        // Key 0 is left out of the upload count.
        if (c.texture.key != 0 && std::find(_seen.begin(), _seen.end(), c.texture.key) == _seen.end())
            _seen.push_back(c.texture.key);
    }
}

int RecordingUiRenderer::IndexOf(std::string_view aName) const {
    for (std::size_t i = 0; i < _commands.size(); ++i) {
        if (_commands[i].source && _commands[i].source->name() == aName) return static_cast<int>(i);
    }
    return -1;
}

} // namespace Platform::UI
