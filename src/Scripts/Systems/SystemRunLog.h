#pragma once
// A record of which systems ran their per-frame step, in order, for checking the order of a
// frame. Systems note their runs here; it is off by default, so noting costs one test of a flag
// and never allocates in play.
#include <string_view>
#include <vector>

namespace Zumbrat {

class SystemRunLog {
public:
    SystemRunLog() = delete;

    static void SetEnabled(bool aEnabled);
    static bool Enabled();
    // Appends aName (a literal: the log keeps the view) while enabled.
    static void Note(std::string_view aName);
    static const std::vector<std::string_view>& Runs();
    static void Clear();

};

} // namespace Zumbrat
