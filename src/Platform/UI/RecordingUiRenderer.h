#pragma once
// The UI renderer of headless runs and tests: keeps the last frame's draw commands (with their
// texture keys, stencil states, colours and bounds) so a test can say what was drawn where, in
// what order, and how it was masked. Its buffers keep their capacity.
#include "Platform/UI/IUiRenderer.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Platform::UI {

class RecordingUiRenderer final : public IUiRenderer {
public:
    std::string_view Name() const override { return "recording"; }
    void Draw(const UiDrawList& aList) override;

    const std::vector<UiDrawCommand>& commands() const { return _commands; }
    int frames() const { return _frames; }
    // Textures seen for the first time (what a real backend would upload), over all frames.
    int uploads() const { return static_cast<int>(_seen.size()); }
    // Index of the first command drawn for the object named aName, or -1.
    int IndexOf(std::string_view aName) const;

private:
    std::vector<UiDrawCommand> _commands;
    std::vector<std::uint64_t> _seen;
    int _frames = 0;
};

} // namespace Platform::UI
