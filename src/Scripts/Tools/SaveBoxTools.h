#pragma once
// SaveBoxTools: the settings box's editor tools, a static class with no members.
namespace Zumbrat {

class SaveBoxTools {
public:
    SaveBoxTools() = delete;
};

} // namespace Zumbrat
