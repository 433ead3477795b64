#pragma once
// Checks of the names that become file paths. Resource paths come from data files and code
// and must never reach outside the assets folder: a resource path is relative, its segments
// are separated by "/" and are not empty, and it holds no "..", no backslash and no NUL.
// A scene name is one such segment that also holds no "..".
#include <string>
#include <string_view>

namespace Platform {

// Empty when aPath may be used; else why it is refused.
std::string ResourcePathProblem(std::string_view aPath);
std::string SceneNameProblem(std::string_view aName);
// aPath for a message: control characters (a NUL among them) shown as \xNN.
std::string PrintablePath(std::string_view aPath);

} // namespace Platform
